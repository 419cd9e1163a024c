/*
 * Detects and reads Paint.NET palettes. IsPaintNet sorts the trimmed lines of a head into
 * comments, colors and other lines. ReadPaintNet checks the first kHeadSize bytes with it, then
 * parses every line that is not a comment as hex and hands the colors to TImportBuilder; any other
 * line becomes a problem and a skipped entry.
 */
#include "formats/PaintNetFormat.h"

#include <cstdint>
#include <string>

#include "color/PaletteFileError.h"
#include "color/Text.h"
#include "formats/ImportColors.h"
#include "formats/TextLines.h"

namespace hueglass {

namespace {

constexpr std::size_t kHeadSize = 4096;

// The color of a line of 6 or 8 hex digits.
bool ParseColor(std::string_view line, TRGB8& c) {
  // Only the low 24 bits become the color, so the alpha digits drop out: "80FF0000" gives
  // 0x80FF0000, whose red byte is 0xFF and whose green and blue bytes are 0.
  if (line.size() != 6 && line.size() != 8) return false;
  std::uint32_t v = 0;
  for (const char ch : line) {
    const int d = HexDigit(ch);
    if (d < 0) return false;
    v = v << 4 | static_cast<std::uint32_t>(d);
  }
  c = {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
       static_cast<int>(v & 0xFF)};
  return true;
}

bool HasPaintNetMark(std::string_view comment) {
  // The search ignores case and tests every 9-character window, so a comment shorter than 9
  // characters never matches.
  for (std::size_t i = 0; i + 9 <= comment.size(); ++i)
    if (SameTextAscii(comment.substr(i, 9), "paint.net")) return true;
  return false;
}

}  // namespace

bool IsPaintNet(std::string_view head) {
  TTextLines lines(head);
  std::string_view line;
  bool ended = true, marked = false, color = false, other = false;
  while (lines.Next(line, &ended)) {
    // A full head may end inside a line: that line says nothing.
    if (!ended && head.size() >= kHeadSize) break;
    const std::string_view text = TrimView(line);
    TRGB8 c;
    if (text.empty()) continue;
    if (text.starts_with(";"))
      marked = marked || HasPaintNetMark(text);
    else if (ParseColor(text, c))
      color = true;
    else
      other = true;
  }
  // Paint.NET's own comment makes it one whatever its lines; without it, only colors do.
  return marked || (color && !other);
}

TPaletteImport ReadPaintNet(std::string_view bytes) {
  if (!IsPaintNet(bytes.substr(0, kHeadSize)))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  TPaletteImport out;
  out.Format = TPaletteFormat::pfPaintNet;
  TImportBuilder build(out);
  TTextLines lines(bytes);
  std::string_view line;
  while (lines.Next(line)) {
    const std::string_view text = TrimView(line);
    // Comments are skipped wherever they appear, not only at the top.
    if (text.empty() || text.starts_with(";")) continue;
    TImportColor color;
    if (!ParseColor(text, color.Rgb)) {
      build.Problem("line " + std::to_string(lines.Number()) + " is no color (AARRGGBB)");
      build.Skip();
      continue;
    }
    // Once the palette is full, reading stops.
    if (build.Add(color, {}) < 0) break;
  }
  return out;
}

}  // namespace hueglass
