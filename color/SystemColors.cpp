#include "color/SystemColors.h"

#include <array>
#include <utility>

namespace hueglass {

namespace {

// Windows 10's default colors, by system color number. 25 has no system color.
constexpr std::array<TColor, 31> kDefaultSystemColors = {
    RGBColor(200, 200, 200),  //  0 scroll bar
    RGBColor(0, 0, 0),        //  1 background (desktop)
    RGBColor(153, 180, 209),  //  2 active caption
    RGBColor(191, 205, 219),  //  3 inactive caption
    RGBColor(240, 240, 240),  //  4 menu
    RGBColor(255, 255, 255),  //  5 window
    RGBColor(100, 100, 100),  //  6 window frame
    RGBColor(0, 0, 0),        //  7 menu text
    RGBColor(0, 0, 0),        //  8 window text
    RGBColor(0, 0, 0),        //  9 caption text
    RGBColor(180, 180, 180),  // 10 active border
    RGBColor(244, 247, 252),  // 11 inactive border
    RGBColor(171, 171, 171),  // 12 app workspace
    RGBColor(0, 120, 215),    // 13 highlight
    RGBColor(255, 255, 255),  // 14 highlight text
    RGBColor(240, 240, 240),  // 15 button face
    RGBColor(160, 160, 160),  // 16 button shadow
    RGBColor(109, 109, 109),  // 17 gray text
    RGBColor(0, 0, 0),        // 18 button text
    RGBColor(0, 0, 0),        // 19 inactive caption text
    RGBColor(255, 255, 255),  // 20 button highlight
    RGBColor(105, 105, 105),  // 21 3-D dark shadow
    RGBColor(227, 227, 227),  // 22 3-D light
    RGBColor(0, 0, 0),        // 23 info text
    RGBColor(255, 255, 225),  // 24 info background
    RGBColor(255, 255, 255),  // 25 (unused number)
    RGBColor(0, 102, 204),    // 26 hot light
    RGBColor(185, 209, 234),  // 27 gradient active caption
    RGBColor(215, 228, 242),  // 28 gradient inactive caption
    RGBColor(51, 153, 255),   // 29 menu highlight
    RGBColor(240, 240, 240),  // 30 menu bar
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
  const int index = RedOf(c);  // the low byte: system color $FF0000nn
  const auto& source = Source();
  return source ? source(index) : DefaultSystemColor(index);
}

void SetSystemColorSource(std::function<TColor(int index)> source) { Source() = std::move(source); }

}  // namespace hueglass
