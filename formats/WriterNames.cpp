/*
 * Helpers the text writers share to make names and colors fit a format's text.
 */
#include "formats/WriterNames.h"

#include <cstdint>
#include <cstdio>

#include "color/ShownArgument.h"
#include "formats/Utf16.h"

namespace hueglass {

std::string XmlSafeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::uint32_t cp;
    const std::size_t n = DecodeUtf8(name, i, cp);
    if (n == 0) {
      AppendUtf8(out, 0xFFFD);
      ++i;
      continue;
    }
    // A valid sequence is copied whole or replaced by one space, so replacing never splits a
    // character.
    const bool allowed = cp >= 0x20 || cp == '\t' || cp == '\n' || cp == '\r';
    if (!allowed || cp == 0xFFFE || cp == 0xFFFF)
      out += ' ';
    else
      out.append(name.substr(i, n));
    i += n;
  }
  return out;
}

bool IsInvisibleControl(char32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF ||
         (cp >= 0x80 && cp < 0xA0);
}

std::string HexOf(int r, int g, int b) {
  char buf[8];
  // Masking keeps each part to two hex digits, so the text always fits buf: HexOf(255, 16, 0) is
  // "#ff1000".
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
  return buf;
}

}  // namespace hueglass
