/*
 * Reads a Scribus color list into an import result. The XML is parsed and the root must be
 * SCRIBUSCOLORS. Each COLOR child then becomes a color, a skip, or a skip with a problem, in file
 * order, through one TImportBuilder. ColorOf picks an entry's value: it reads the components that
 * SPACE names through Numbers, and falls back to the RGB and then the CMYK hex attributes.
 */
#include "formats/ScribusFormat.h"

#include <cstring>
#include <optional>
#include <string>

#include "color/PaletteFileError.h"
#include "formats/ImportColors.h"
#include "formats/XmlDocument.h"

namespace hueglass {

namespace {

// A missing attribute has an empty value, so it counts as not set.
bool IsOne(const pugi::xml_attribute& a) {
  const std::string_view v = a.value();
  return v == "1" || v == "true";
}

// The attributes `names` as numbers, all of them, else nothing.
template <std::size_t N>
std::optional<std::array<double, N>> Numbers(pugi::xml_node n, const char* const (&names)[N]) {
  std::array<double, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    const pugi::xml_attribute a = n.attribute(names[i]);
    // One missing or unparsable component fails the whole set, so ColorOf falls through to the hex
    // forms.
    if (!a || !xml::ParseNumber(a.value(), values[i])) return std::nullopt;
  }
  return values;
}

// The color the entry means: the components of its SPACE win over the hex forms, which
// Scribus writes rounded beside them.
std::optional<TImportColor> ColorOf(pugi::xml_node n) {
  const std::string_view space = n.attribute("SPACE").value();
  if (space == "CMYK") {
    static constexpr const char* kNames[] = {"C", "M", "Y", "K"};
    // CMYK components are read as 0..100 and RGB ones as 0..255, and both are scaled to 0..1; Lab
    // values are passed as they stand.
    if (const auto v = Numbers(n, kNames))
      return ImportCMYK((*v)[0] / 100, (*v)[1] / 100, (*v)[2] / 100, (*v)[3] / 100);
  } else if (space == "RGB") {
    static constexpr const char* kNames[] = {"R", "G", "B"};
    if (const auto v = Numbers(n, kNames))
      return ImportSRGB((*v)[0] / 255, (*v)[1] / 255, (*v)[2] / 255);
  } else if (space == "Lab") {
    static constexpr const char* kNames[] = {"L", "A", "B"};
    if (const auto v = Numbers(n, kNames)) return ImportLabD50((*v)[0], (*v)[1], (*v)[2]);
  }
  int b[4];
  // An unknown SPACE, or one whose components fail, lands here; b holds four bytes, so one buffer
  // serves both hex forms.
  if (const pugi::xml_attribute rgb = n.attribute("RGB"); rgb && ParseHexBytes(rgb.value(), 3, b))
    return TImportColor{TRGB8{b[0], b[1], b[2]}, false};
  if (const pugi::xml_attribute cmyk = n.attribute("CMYK");
      cmyk && ParseHexBytes(cmyk.value(), 4, b))
    return ImportCMYK(b[0] / 255.0, b[1] / 255.0, b[2] / 255.0, b[3] / 255.0);
  return std::nullopt;
}

}  // namespace

bool IsScribus(std::string_view head) { return xml::LooksLike(head, "SCRIBUSCOLORS"); }

TPaletteImport ReadScribus(std::string_view bytes) {
  TPaletteImport result;
  result.Format = TPaletteFormat::pfScribus;
  pugi::xml_document doc;
  xml::Parse(bytes, doc, result.Problems);
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "SCRIBUSCOLORS") != 0)
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  result.Palette.Name = root.attribute("Name").value();
  TImportBuilder add(result);
  int entry = 0;
  for (pugi::xml_node n = root.child("COLOR"); n; n = n.next_sibling("COLOR")) {
    // Counted before any skip, so a problem's number is the entry's place among all COLOR
    // elements: the third COLOR without a value reports "color 3".
    ++entry;
    // A registration mark prints on every plate: a printer's mark, not a color to pick.
    if (IsOne(n.attribute("Register"))) {
      add.Skip();
      continue;
    }
    const char* name = n.attribute("NAME").value();
    const std::optional<TImportColor> color = ColorOf(n);
    if (!color) {
      add.Skip();
      add.Problem("color " + std::to_string(entry) + " (" + name + ") has no value: skipped");
      continue;
    }
    add.Add(*color, name, IsOne(n.attribute("Spot")));
  }
  return result;
}

}  // namespace hueglass
