/*
 * Maps each palette format to what saving needs: the extension a written file gets, the title a
 * dialog shows, and the bytes, made by the writer of that format. WrittenExtension is the one
 * table of what can be written. CanWrite and WrittenFormatOfPath both go by it, so a format that
 * WritePalette writes also needs an extension here and a place in WrittenFormats.
 */
#include "formats/PaletteWriters.h"

#include <stdexcept>

#include "color/Text.h"
#include "formats/AcoFormat.h"
#include "formats/AseFormat.h"

namespace hueglass {

// A format is writable exactly when it has an extension; the formats that are only read fall to
// the empty default.
bool CanWrite(TPaletteFormat format) { return !WrittenExtension(format).empty(); }

std::string_view WrittenExtension(TPaletteFormat format) {
  switch (format) {
    case TPaletteFormat::pfGpl: return ".gpl";
    case TPaletteFormat::pfAse: return ".ase";
    case TPaletteFormat::pfAco: return ".aco";
    case TPaletteFormat::pfSoc: return ".soc";
    case TPaletteFormat::pfCss: return ".css";
    case TPaletteFormat::pfTokens: return ".json";
    default: return {};
  }
}

const char* FormatTitle(TPaletteFormat format) {
  switch (format) {
    case TPaletteFormat::pfGpl: return "GIMP palette";
    case TPaletteFormat::pfSoc: return "LibreOffice color table";
    case TPaletteFormat::pfScribus: return "Scribus swatches";
    case TPaletteFormat::pfSwatchBooker: return "SwatchBooker";
    case TPaletteFormat::pfKrita: return "Krita palette";
    case TPaletteFormat::pfAse: return "Adobe Swatch Exchange";
    case TPaletteFormat::pfAco: return "Photoshop color swatches";
    case TPaletteFormat::pfPaintNet: return "Paint.NET palette";
    case TPaletteFormat::pfJasc: return "JASC palette";
    case TPaletteFormat::pfCss: return "CSS custom properties";
    case TPaletteFormat::pfTokens: return "Design tokens (JSON)";
  }
  // Reached only for a value outside the listed enumerators, which gets an empty title.
  return "";
}

std::optional<TPaletteFormat> WrittenFormatOfPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  // A name with no dot, or whose only dot begins it (".gpl" alone), names no format. For example,
  // "dir/Sea.GPL" gives ".GPL", which matches ".gpl" ignoring case, so the result is pfGpl.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  for (const TPaletteFormat f : WrittenFormats)
    if (SameTextAscii(file.substr(dot), WrittenExtension(f))) return f;
  return std::nullopt;
}

std::string WritePalette(TPaletteFormat format, const TGIMPPalette& palette) {
  switch (format) {
    case TPaletteFormat::pfGpl: return palette.SaveToText();
    case TPaletteFormat::pfAse: return WriteAse(palette);
    case TPaletteFormat::pfAco: return WriteAco(palette);
    case TPaletteFormat::pfSoc: return WriteSoc(palette);
    case TPaletteFormat::pfCss: return WriteCss(palette);
    case TPaletteFormat::pfTokens: return WriteTokens(palette);
    default: break;
  }
  throw std::invalid_argument(std::string("palettes are not written as ") + FormatTitle(format));
}

}  // namespace hueglass
