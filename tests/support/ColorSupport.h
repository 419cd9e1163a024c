// Helpers shared by the color tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "color/GIMPColor.h"

namespace hueglass::test {

// A system-color source that tells the numbers apart: system color n is (n, 100, 200).
inline TColor FakeSystemColor(int index) { return RGBColor(index, 100, 200); }

// Installs a system-color source for one scope, then brings back the built-in table.
class TScopedSystemColors {
 public:
  explicit TScopedSystemColors(std::function<TColor(int)> source) {
    SetSystemColorSource(std::move(source));
  }
  ~TScopedSystemColors() { SetSystemColorSource(nullptr); }
  TScopedSystemColors(const TScopedSystemColors&) = delete;
  TScopedSystemColors& operator=(const TScopedSystemColors&) = delete;
};

inline TGIMPPalette PaletteFromText(std::string_view text) {
  TGIMPPalette palette;
  palette.LoadFromText(text);
  return palette;
}

// Bytes shown with escapes, so a failing name with control bytes stays readable.
inline std::string Escaped(std::string_view s) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127 && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

}  // namespace hueglass::test
