// The LibreOffice color table writer, through pugixml.
#include <sstream>

#include <pugixml.hpp>

#include "formats/PaletteWriters.h"
#include "formats/WriterNames.h"

namespace hueglass {

std::string WriteSoc(const TGIMPPalette& palette) {
  // The root and namespaces of the tables LibreOffice ships; the palette's name is the
  // file's name there, so the table holds none.
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("ooo:color-table");
  root.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
  root.append_attribute("xmlns:draw") = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
  root.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
  root.append_attribute("xmlns:svg") = "http://www.w3.org/2000/svg";
  root.append_attribute("xmlns:ooo") = "http://openoffice.org/2004/office";
  for (const TGIMPColor& e : palette.Entries()) {
    pugi::xml_node color = root.append_child("draw:color");
    color.append_attribute("draw:name") = XmlSafeName(e.Name.View()).c_str();
    color.append_attribute("draw:color") = HexOf(e.R, e.G, e.B).c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace hueglass
