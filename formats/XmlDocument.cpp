/*
 * XML helpers the palette readers share. Parse and ParseZipMember load a document; they throw a
 * not-a-palette error when nothing usable is there and record damage as a problem. NameIs and
 * Attribute match element and attribute names by namespace URI, resolving prefixes through
 * NamespaceOf up the ancestors. When a file never declares a prefix, they fall back to matching
 * the usual prefix by name.
 */
#include "formats/XmlDocument.h"

#include <cmath>
#include <cstdio>
#include <charconv>
#include <system_error>
#include <string>

#include "color/PaletteFileError.h"
#include "formats/ZipMember.h"

namespace hueglass::xml {

namespace {

// The prefix before the first colon, or empty for an unprefixed name, which NamespaceOf then
// resolves through the default xmlns.
std::string_view PrefixOf(std::string_view qualified) {
  const std::size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

[[noreturn]] void NotAPalette() {
  throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
}

}  // namespace

bool LooksLike(std::string_view head, std::string_view word) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  // Only the start must be markup; word may occur anywhere in head, not just in the root's name.
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && head[first] == '<' &&
         head.find(word) != std::string_view::npos;
}

void Parse(std::string_view bytes, pugi::xml_document& doc, std::vector<std::string>& problems) {
  // The DOCTYPE is kept as a node, to be looked at; pugixml expands no entity it declares,
  // but a file that declares them is made to attack parsers, not to hold colors.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  const pugi::xml_parse_result result =
      doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_doctype) continue;
    const std::string_view text = n.value();
    // An internal subset (a '[') or any entity declaration rejects the file, even when the rest
    // would parse.
    if (text.find("<!ENTITY") != std::string_view::npos || text.find('[') != std::string_view::npos)
      NotAPalette();
  }
  // Checked after the DOCTYPE, so such a file is refused either way. A damaged file that still
  // yielded a root goes on, with its damage only noted below, so the readers take what was parsed.
  if (!doc.document_element()) NotAPalette();
  if (result.status != pugi::status_ok) {
    char text[160];
    std::snprintf(text, sizeof text, "the XML is cut short or damaged at byte %lld (%s)",
                  static_cast<long long>(result.offset), result.description());
    problems.emplace_back(text);
  }
}

void ParseZipMember(std::string_view zip, const char* member, pugi::xml_document& doc,
                    std::vector<std::string>& problems) {
  std::string bytes;
  const TZipRead read = ReadZipMember(zip, member, bytes);
  if (read == TZipRead::zrNotAZip || read == TZipRead::zrNoMember) NotAPalette();
  // A damaged member is still parsed from the bytes that were read.
  if (read == TZipRead::zrDamaged)
    problems.push_back(std::string("the archive's ") + member + " is damaged or cut short");
  Parse(bytes, doc, problems);
}

std::string_view LocalName(const char* qualified) {
  const std::string_view q = qualified;
  const std::size_t colon = q.find(':');
  return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

const char* NamespaceOf(pugi::xml_node node, std::string_view prefix) {
  const std::string key = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  // The nearest declaration wins, starting at node itself; nullptr means no element up to the root
  // declares the prefix.
  for (; node; node = node.parent())
    if (const pugi::xml_attribute a = node.attribute(key.c_str())) return a.value();
  return nullptr;
}

bool NameIs(pugi::xml_node scope, const char* qualified, std::string_view local,
            std::span<const std::string_view> uris, std::string_view fallbackPrefix) {
  if (LocalName(qualified) != local) return false;
  const std::string_view prefix = PrefixOf(qualified);
  const char* ns = NamespaceOf(scope, prefix);
  // An undeclared prefix is matched by name alone: "draw:color" with no xmlns:draw anywhere
  // matches when fallbackPrefix is "draw".
  if (!ns) return prefix == fallbackPrefix;
  for (std::string_view uri : uris)
    if (uri == ns) return true;
  return false;
}

pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local,
                              std::span<const std::string_view> uris,
                              std::string_view fallbackPrefix) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    // An attribute without a prefix is in no namespace, never the one asked for.
    const std::string_view name = a.name();
    if (name.find(':') == std::string_view::npos) continue;
    if (NameIs(node, a.name(), local, uris, fallbackPrefix)) return a;
  }
  return {};
}

bool ParseNumber(std::string_view text, double& value) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  const std::string_view s = text.substr(first, last - first + 1);
  // from_chars takes no leading '+', so it is stepped over here.
  const char* begin = s.data() + (s.front() == '+' ? 1 : 0);
  double v = 0;
  // from_chars: the same in every locale.
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
  // The whole trimmed text must be the number ("12px" fails), and infinities and NaN, which
  // from_chars accepts, are refused.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace hueglass::xml
