/*
 * Decodes UTF-8 strictly and uses it to cut names and to quote arguments for one-line messages.
 * Both walk the text one code point at a time, count an undecodable byte as one character, and
 * stop at a character limit, adding an ellipsis when text remains.
 */
#include "color/ShownArgument.h"

#include <cstdint>
#include <cstdio>

namespace hueglass {

std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  // Only leads 0xC2..0xDF, 0xE0..0xEF and 0xF0..0xF4 are taken, since 0xC0, 0xC1 and 0xF5 up start
  // overlong or out-of-range forms. The lead's payload bits come first.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (c & 0x3F);
  }
  // The lead ranges alone let some overlong forms through, so the value is checked: E0 80 80
  // decodes to 0, below 0x800, and is refused.
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return 0;
  return n;
}

std::string CutName(std::string_view name) {
  std::size_t i = 0;
  for (std::size_t chars = 0; i < name.size() && chars < kShownNameChars; ++chars) {
    std::uint32_t cp = 0;
    const std::size_t n = DecodeUtf8(name, i, cp);
    // An invalid byte advances by one, so the loop always moves forward.
    i += n == 0 ? 1 : n;
  }
  // Reaching the end means the whole name fits, so no ellipsis is added.
  if (i >= name.size()) return std::string(name);
  return std::string(name.substr(0, i)) + "\u2026";
}

namespace {

// Characters that would end the line or change the order a terminal shows it in.
bool Invisible(std::uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string ShownArgument(std::string_view text) {
  std::string out;
  std::size_t chars = 0, i = 0;
  for (; i < text.size() && chars < kShownArgumentChars; ++chars) {
    std::uint32_t cp = 0;
    const std::size_t n = DecodeUtf8(text, i, cp);
    char escape[12];
    if (n == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[i]));
      out += escape;
      ++i;
      continue;
    }
    if (cp == '\\' || cp == '"') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (Invisible(cp) && cp < 0x80) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(cp));
      out += escape;
    } else if (Invisible(cp)) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
      out += escape;
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  // Each escape counts as one character, so the output can run past 60 visible characters.
  if (i < text.size()) out += "\xE2\x80\xA6";  // …
  return out;
}

}  // namespace hueglass
