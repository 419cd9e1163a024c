#include "formats/KritaFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/ImportColors.h"
#include "formats/XmlDocument.h"
#include "formats/ZipMember.h"

namespace hueglass {

namespace {

// Krita's own bound on a palette's width.
constexpr int kMaxColumns = 4096;

bool Number(pugi::xml_node n, const char* name, double& value) {
  const pugi::xml_attribute a = n.attribute(name);
  return a && xml::ParseNumber(a.value(), value);
}

// An RGB color of a profile other than sRGB is shown as if it were sRGB.
bool SRGBProfile(std::string_view space) {
  if (space.empty()) return true;
  std::string lower(space);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower.find("srgb") != std::string::npos;
}

// The color element Krita writes (KoColor's XML): components 0..1, Lab's L 0..100.
std::optional<TImportColor> ColorOf(pugi::xml_node entry) {
  for (pugi::xml_node c = entry.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view tag = c.name();
    double v[4];
    if ((tag == "sRGB" || tag == "RGB") && Number(c, "r", v[0]) && Number(c, "g", v[1]) &&
        Number(c, "b", v[2])) {
      TImportColor out = ImportSRGB(v[0], v[1], v[2]);
      out.Approximate = out.Approximate || !SRGBProfile(c.attribute("space").value());
      return out;
    }
    if (tag == "Lab" && Number(c, "L", v[0]) && Number(c, "a", v[1]) && Number(c, "b", v[2]))
      return ImportLabD50(v[0], v[1], v[2]);
    if (tag == "CMYK" && Number(c, "c", v[0]) && Number(c, "m", v[1]) && Number(c, "y", v[2]) &&
        Number(c, "k", v[3]))
      return ImportCMYK(v[0], v[1], v[2], v[3]);
    if (tag == "Gray" && Number(c, "g", v[0])) return ImportGray(v[0]);
    if (tag == "XYZ" && Number(c, "x", v[0]) && Number(c, "y", v[1]) && Number(c, "z", v[2]))
      return ImportXYZD50(v[0], v[1], v[2]);
  }
  return std::nullopt;
}

struct TPlaced {
  long long Row = 0;  // within its group; unplaced entries after every placed one
  int Column = 0;
  std::size_t Order = 0;  // in the file
  TImportColor Color;
  std::string Name;
  bool Spot = false;
};

// One group's entries (the top level's or a <Group>'s) in grid order: by row, then column;
// entries without a position follow in the file's order. Of two at one place the later
// wins, as Krita shows it.
void ReadGroup(pugi::xml_node group, int columns, TImportBuilder& add, std::size_t& order) {
  std::vector<TPlaced> placed;
  for (pugi::xml_node e = group.child("ColorSetEntry"); e; e = e.next_sibling("ColorSetEntry")) {
    const std::string name = e.attribute("name").value();
    const std::optional<TImportColor> color = ColorOf(e);
    if (!color) {
      add.Skip();
      add.Problem("color '" + name + "' has no value that can be shown: skipped");
      continue;
    }
    TPlaced p{std::numeric_limits<long long>::max(),
              0,
              order++,
              *color,
              name,
              std::string_view(e.attribute("spot").value()) == "true"};
    if (const pugi::xml_node pos = e.child("Position")) {
      const long long row = pos.attribute("row").as_llong(-1);
      const int column = pos.attribute("column").as_int(-1);
      if (row < 0 || column < 0 || (columns > 0 && column >= columns)) {
        add.Skip();
        add.Problem("color '" + name + "' is placed outside the palette: skipped");
        continue;
      }
      p.Row = row;
      p.Column = column;
    }
    placed.push_back(std::move(p));
  }
  std::stable_sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
  });
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& p = placed[i];
    const bool unplaced = p.Row == std::numeric_limits<long long>::max();
    if (!unplaced && i + 1 < placed.size() && placed[i + 1].Row == p.Row &&
        placed[i + 1].Column == p.Column) {
      add.Skip();  // taken by the later one
      continue;
    }
    add.Add(p.Color, p.Name, p.Spot);
  }
}

}  // namespace

bool IsKrita(std::string_view head) {
  return IsZip(head) && (head.find("krita/x-colorset") != std::string_view::npos ||
                         head.find("colorset.xml") != std::string_view::npos);
}

TPaletteImport ReadKrita(std::string_view bytes) {
  TPaletteImport result;
  result.Format = TPaletteFormat::pfKrita;
  pugi::xml_document doc;
  xml::ParseZipMember(bytes, "colorset.xml", doc, result.Problems);
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "ColorSet") != 0 && std::strcmp(root.name(), "Colorset") != 0)
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  result.Palette.Name = root.attribute("name").value();
  // Without a width of its own the grid's default serves, and no place is outside it.
  int columns = root.attribute("columns").as_int(0);
  if (columns <= 0 || columns > kMaxColumns) columns = 0;
  result.Palette.Columns = columns;
  TImportBuilder add(result);
  std::size_t order = 0;
  ReadGroup(root, columns, add, order);
  for (pugi::xml_node g = root.child("Group"); g; g = g.next_sibling("Group"))
    ReadGroup(g, columns, add, order);
  return result;
}

}  // namespace hueglass
