// What the XML palette readers share: parsing with pugixml under the rules for untrusted
// files, the first bytes' test, and names resolved against their namespaces (pugixml keeps
// prefixes as written and resolves none).
#pragma once

#include <span>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hueglass::xml {

// The head, past a UTF-8 byte-order mark and white space, opens with '<' and holds `word`.
bool LooksLike(std::string_view head, std::string_view word);

// Parses `bytes` into `doc`. A DOCTYPE that declares entities is refused (peNotAPalette:
// a billion-laughs file is no palette), as is a text with no element. A document cut short
// or damaged keeps the elements read before the fault, which is said in `problems`.
void Parse(std::string_view bytes, pugi::xml_document& doc, std::vector<std::string>& problems);

// The same for the member `member` of the zip archive `zip`: no archive or no such member
// is no palette; a member damaged or cut short keeps what inflated, said in `problems`.
void ParseZipMember(std::string_view zip, const char* member, pugi::xml_document& doc,
                    std::vector<std::string>& problems);

std::string_view LocalName(const char* qualified);
// The namespace a prefix ("" for the default one) means at `node`; null when undeclared.
const char* NamespaceOf(pugi::xml_node node, std::string_view prefix);
// An element or attribute name `local` in one of `uris`; an undeclared prefix counts when
// it is `fallbackPrefix` (the one real files use), so that a file missing its declaration
// still reads.
bool NameIs(pugi::xml_node scope, const char* qualified, std::string_view local,
            std::span<const std::string_view> uris, std::string_view fallbackPrefix);
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local,
                              std::span<const std::string_view> uris,
                              std::string_view fallbackPrefix);

// A decimal number as XML writes it ("0.5", "-1e-3", "50"), C locale; false when the text
// is not wholly one (spaces around it allowed).
bool ParseNumber(std::string_view text, double& value);

}  // namespace hueglass::xml
