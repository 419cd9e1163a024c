// CSS custom properties: one "--name: #rrggbb;" a color in a :root rule.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "color/ShownArgument.h"
#include "formats/PaletteWriters.h"
#include "formats/Utf16.h"
#include "formats/WriterNames.h"

namespace hueglass {

namespace {

// A custom property's name after its "--": ASCII letters (made lower case), digits, "-",
// "_" and characters beyond ASCII; any run of other characters becomes one "-".
std::string Identifier(std::string_view name) {
  std::string out;
  bool dash = false;
  for (std::size_t i = 0; i < name.size();) {
    std::uint32_t cp;
    std::size_t n = DecodeUtf8(name, i, cp);
    const bool valid = n > 0;
    if (!valid) n = 1;
    const bool keep =
        valid && ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
                  (cp >= '0' && cp <= '9') || cp == '_' || (cp >= 0x80 && !IsInvisibleControl(cp)));
    if (keep) {
      if (dash && !out.empty()) out += '-';
      dash = false;
      if (cp >= 'A' && cp <= 'Z')
        out += static_cast<char>(cp - 'A' + 'a');
      else
        out.append(name.substr(i, n));
    } else {
      dash = true;
    }
    i += n;
  }
  return out.empty() ? std::string("color") : out;
}

// A comment cannot be ended early by the text inside it.
std::string CommentText(std::string_view text) {
  std::string out = ValidUtf8(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  for (std::size_t at; (at = out.find("*/")) != std::string::npos;) out.insert(at + 1, " ");
  return out;
}

}  // namespace

std::string WriteCss(const TGIMPPalette& palette) {
  std::string out;
  if (!palette.Name.empty()) out += "/* " + CommentText(palette.Name) + " */\n";
  out += ":root {\n";
  std::unordered_set<std::string> used;
  for (const TGIMPColor& e : palette.Entries()) {
    const std::string base = Identifier(e.Name.View());
    std::string id = base;
    for (int n = 2; !used.insert(id).second; ++n) id = base + "-" + std::to_string(n);
    out += "  --" + id + ": " + HexOf(e.R, e.G, e.B) + ";\n";
  }
  out += "}\n";
  return out;
}

}  // namespace hueglass
