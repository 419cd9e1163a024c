#include "formats/SwatchBookerFormat.h"

#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/ImportColors.h"
#include "formats/XmlDocument.h"
#include "formats/ZipMember.h"

namespace hueglass {

namespace {

constexpr std::string_view kDublinCore[] = {"http://purl.org/dc/elements/1.1/"};

// The dc: element `local` of a <metadata>, the one without a language first.
pugi::xml_node DublinCore(pugi::xml_node metadata, std::string_view local) {
  pugi::xml_node any;
  for (pugi::xml_node n = metadata.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element || !xml::NameIs(n, n.name(), local, kDublinCore, "dc"))
      continue;
    if (!n.attribute("xml:lang")) return n;
    if (!any) any = n;
  }
  return any;
}

// The numbers of a <values> text, separated by white space.
std::vector<double> NumbersOf(std::string_view text) {
  std::vector<double> out;
  while (!text.empty() && out.size() <= 16) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = text.find_first_of(" \t\r\n");
    double v = 0;
    if (!xml::ParseNumber(text.substr(0, end), v)) return {};
    out.push_back(v);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
  }
  return out;
}

struct TMaterial {
  std::string Name;
  std::optional<TImportColor> Color;
  bool Spot = false;
};

// sRGB is taken first, as SwatchBooker itself does; else the first model it can show, in
// the file's order. RGB and CMYK with a profile of the file's own are shown without it.
std::optional<TImportColor> ColorOf(pugi::xml_node color) {
  std::optional<TImportColor> first;
  for (pugi::xml_node v = color.child("values"); v; v = v.next_sibling("values")) {
    const std::string_view model = v.attribute("model").value();
    const std::vector<double> n = NumbersOf(v.child_value());
    const bool profiled = !v.attribute("space").empty();
    std::optional<TImportColor> c;
    if (model == "sRGB" && n.size() == 3) return ImportSRGB(n[0], n[1], n[2]);
    if (model == "RGB" && n.size() == 3) {
      c = ImportSRGB(n[0], n[1], n[2]);
      c->Approximate = c->Approximate || profiled;
    } else if (model == "Lab" && n.size() == 3) {
      c = ImportLabD50(n[0], n[1], n[2]);
    } else if (model == "XYZ" && n.size() == 3) {
      c = ImportXYZD50(n[0] / 100, n[1] / 100, n[2] / 100);
    } else if (model == "CMYK" && n.size() == 4) {
      c = ImportCMYK(n[0], n[1], n[2], n[3]);
    } else if (model == "GRAY" && n.size() == 1) {
      // SwatchBooker's gray is an amount of ink: 1 is black.
      c = ImportGray(1 - n[0]);
      c->Approximate = c->Approximate || profiled;
    }
    if (c && !first) first = c;
  }
  return first;
}

class TBookReader {
 public:
  TBookReader(TPaletteImport& result, const std::unordered_map<std::string, TMaterial>& materials)
      : FAdd(result), FMaterials(materials) {}

  // Swatches in order, groups' swatches in their place; spacers and breaks are layout.
  void Items(pugi::xml_node parent, int depth) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
      if (n.type() != pugi::node_element) continue;
      if (std::strcmp(n.name(), "swatch") == 0) {
        Swatch(n.attribute("material").value());
      } else if (std::strcmp(n.name(), "group") == 0 && depth < kMaxDepth) {
        Items(n, depth + 1);
      }
    }
  }

 private:
  // Deeper groups than any real book has are not followed: a stack for each would be a way
  // to exhaust it.
  static constexpr int kMaxDepth = 64;
  TImportBuilder FAdd;
  const std::unordered_map<std::string, TMaterial>& FMaterials;

  void Swatch(const std::string& id) {
    const auto it = FMaterials.find(id);
    if (it == FMaterials.end() || !it->second.Color) {
      FAdd.Skip();
      FAdd.Problem("swatch '" + id +
                   (it == FMaterials.end() ? "' names no color: skipped"
                                           : "' has no value that can be shown: skipped"));
      return;
    }
    FAdd.Add(*it->second.Color, it->second.Name, it->second.Spot);
  }
};

}  // namespace

bool IsSwatchBooker(std::string_view head) {
  return IsZip(head) && head.find("swatchbook.xml") != std::string_view::npos;
}

TPaletteImport ReadSwatchBooker(std::string_view bytes) {
  TPaletteImport result;
  result.Format = TPaletteFormat::pfSwatchBooker;
  pugi::xml_document doc;
  xml::ParseZipMember(bytes, "swatchbook.xml", doc, result.Problems);
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "SwatchBook") != 0)
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  result.Palette.Name = DublinCore(root.child("metadata"), "title").child_value();

  // Materials by identifier, exactly as written: "RAL 1000 " is not "RAL 1000".
  std::unordered_map<std::string, TMaterial> materials;
  std::vector<const TMaterial*> inOrder;
  for (pugi::xml_node m = root.child("materials").first_child(); m; m = m.next_sibling()) {
    if (m.type() != pugi::node_element) continue;
    const pugi::xml_node meta = m.child("metadata");
    const std::string id = DublinCore(meta, "identifier").child_value();
    if (id.empty()) continue;
    TMaterial material;
    const std::string title = DublinCore(meta, "title").child_value();
    material.Name = title.empty() ? id : title;
    // Patterns and other materials have no color.
    if (std::strcmp(m.name(), "color") == 0) material.Color = ColorOf(m);
    material.Spot =
        std::string_view(m.attribute("usage").value()).find("spot") != std::string_view::npos;
    const auto [it, added] = materials.emplace(id, std::move(material));
    if (added) inOrder.push_back(&it->second);
  }

  TImportBuilder add(result);
  if (const pugi::xml_node book = root.child("book")) {
    if (const int columns = book.attribute("columns").as_int(0); columns > 0 && columns <= 4096)
      result.Palette.Columns = columns;
    TBookReader(result, materials).Items(book, 0);
  } else {
    // A book with no <book> shows its materials as listed.
    for (const TMaterial* m : inOrder) {
      if (m->Color)
        add.Add(*m->Color, m->Name, m->Spot);
      else
        add.Skip();
    }
  }
  return result;
}

}  // namespace hueglass
