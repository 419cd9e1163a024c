// A few bytes read from a file (a four-letter code, a version) inside a problem's text:
// printable ASCII as it is, every other byte as "\xNN".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hueglass {

inline std::string ShownCode(std::string_view code) {
  std::string out;
  for (const char ch : code) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      out += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace hueglass
