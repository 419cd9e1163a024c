// Design Tokens (the Community Group's format), through nlohmann-json: one color token a
// color, at the top level, in the palette's order.
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "formats/PaletteWriters.h"
#include "formats/Utf16.h"
#include "formats/WriterNames.h"

namespace hueglass {

namespace {

// A token's name may not begin with "$" nor hold "{", "}" or ".": those mean references
// and groups.
std::string TokenName(std::string_view name) {
  std::string out = ValidUtf8(name);
  for (char& c : out)
    if (c == '{' || c == '}' || c == '.') c = '-';
  if (out.starts_with("$")) out[0] = '-';
  return out.empty() ? std::string("color") : out;
}

}  // namespace

std::string WriteTokens(const TGIMPPalette& palette) {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  if (!palette.Name.empty()) root["$description"] = ValidUtf8(palette.Name);
  std::unordered_set<std::string> used;
  for (const TGIMPColor& e : palette.Entries()) {
    const std::string base = TokenName(e.Name.View());
    std::string name = base;
    for (int n = 2; !used.insert(name).second; ++n) name = base + " " + std::to_string(n);
    nlohmann::ordered_json value = {
        {"colorSpace", "srgb"},
        {"components", {e.R / 255.0, e.G / 255.0, e.B / 255.0}},
        {"hex", HexOf(e.R, e.G, e.B)},
    };
    root[name] = {{"$type", "color"}, {"$value", value}};
  }
  return root.dump(2) + "\n";
}

}  // namespace hueglass
