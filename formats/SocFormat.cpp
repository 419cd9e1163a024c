/*
 * Reads a LibreOffice color table. After parsing, the root must be a color-table in an office
 * namespace. Each draw:color child in a drawing namespace then adds its draw:name and its #RRGGBB
 * draw:color, in order, and other children are passed over.
 */
#include "formats/SocFormat.h"

#include <string>

#include "color/PaletteFileError.h"
#include "formats/ImportColors.h"
#include "formats/XmlDocument.h"

namespace hueglass {

namespace {

// The namespace URIs accepted for the root; the 2004 one is what WriteSoc declares its ooo prefix
// as, so the writer's own output reads back.
constexpr std::string_view kOfficeUris[] = {"http://openoffice.org/2000/office",
                                            "http://openoffice.org/2004/office",
                                            "urn:oasis:names:tc:opendocument:xmlns:office:1.0"};
constexpr std::string_view kDrawUris[] = {"http://openoffice.org/2000/drawing",
                                          "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"};

}  // namespace

bool IsSoc(std::string_view head) { return xml::LooksLike(head, "color-table"); }

TPaletteImport ReadSoc(std::string_view bytes) {
  TPaletteImport result;
  result.Format = TPaletteFormat::pfSoc;
  pugi::xml_document doc;
  xml::Parse(bytes, doc, result.Problems);
  const pugi::xml_node root = doc.document_element();
  // Both prefixes real files use are taken, with or without their declaration.
  const bool rooted = xml::NameIs(root, root.name(), "color-table", kOfficeUris, "office") ||
                      xml::NameIs(root, root.name(), "color-table", kOfficeUris, "ooo");
  if (!rooted) throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  TImportBuilder add(result);
  int entry = 0;
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element || !xml::NameIs(n, n.name(), "color", kDrawUris, "draw"))
      continue;
    // Counted only for draw:color elements, so a problem's number is the entry's place among the
    // colors, not among all children.
    ++entry;
    // Only prefixed attributes are matched, so an unprefixed name or color attribute is not found
    // here.
    const pugi::xml_attribute name = xml::Attribute(n, "name", kDrawUris, "draw");
    const pugi::xml_attribute color = xml::Attribute(n, "color", kDrawUris, "draw");
    int rgb[3];
    if (!ParseHexBytes(color.value(), 3, rgb)) {
      add.Skip();
      add.Problem("color " + std::to_string(entry) + " (" + name.value() +
                  ") has no #RRGGBB value: skipped");
      continue;
    }
    add.Add(TImportColor{TRGB8{rgb[0], rgb[1], rgb[2]}, false}, name.value());
  }
  return result;
}

}  // namespace hueglass
