#include "color/SystemColors.h"

#include <array>
#include <utility>

namespace hueglass {

namespace {

constexpr TColor Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Windows 10's default colors, by system color number. 25 has no system color.
constexpr std::array<TColor, 31> kDefaultSystemColors = {
    Rgb(200, 200, 200),  //  0 scroll bar
    Rgb(0, 0, 0),        //  1 background (desktop)
    Rgb(153, 180, 209),  //  2 active caption
    Rgb(191, 205, 219),  //  3 inactive caption
    Rgb(240, 240, 240),  //  4 menu
    Rgb(255, 255, 255),  //  5 window
    Rgb(100, 100, 100),  //  6 window frame
    Rgb(0, 0, 0),        //  7 menu text
    Rgb(0, 0, 0),        //  8 window text
    Rgb(0, 0, 0),        //  9 caption text
    Rgb(180, 180, 180),  // 10 active border
    Rgb(244, 247, 252),  // 11 inactive border
    Rgb(171, 171, 171),  // 12 app workspace
    Rgb(0, 120, 215),    // 13 highlight
    Rgb(255, 255, 255),  // 14 highlight text
    Rgb(240, 240, 240),  // 15 button face
    Rgb(160, 160, 160),  // 16 button shadow
    Rgb(109, 109, 109),  // 17 gray text
    Rgb(0, 0, 0),        // 18 button text
    Rgb(0, 0, 0),        // 19 inactive caption text
    Rgb(255, 255, 255),  // 20 button highlight
    Rgb(105, 105, 105),  // 21 3-D dark shadow
    Rgb(227, 227, 227),  // 22 3-D light
    Rgb(0, 0, 0),        // 23 info text
    Rgb(255, 255, 225),  // 24 info background
    Rgb(255, 255, 255),  // 25 (unused number)
    Rgb(0, 102, 204),    // 26 hot light
    Rgb(185, 209, 234),  // 27 gradient active caption
    Rgb(215, 228, 242),  // 28 gradient inactive caption
    Rgb(51, 153, 255),   // 29 menu highlight
    Rgb(240, 240, 240),  // 30 menu bar
};

// The one replaceable platform service of this module; empty means the built-in table.
std::function<TColor(int)>& Source() {
  static std::function<TColor(int)> source;
  return source;
}

}  // namespace

TColor DefaultSystemColor(int index) {
  if (index < 0 || index >= static_cast<int>(kDefaultSystemColors.size())) return clWhite;
  return kDefaultSystemColors[static_cast<std::size_t>(index)];
}

TColor ResolveColor(TColor c) {
  if (c >= 0) return c;
  const int index = static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF);
  const auto& source = Source();
  return source ? source(index) : DefaultSystemColor(index);
}

void SetSystemColorSource(std::function<TColor(int index)> source) {
  Source() = std::move(source);
}

}  // namespace hueglass
