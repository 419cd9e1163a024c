// A color as a user or a script writes it: every form CSS Color 4 has for an sRGB color and
// the ones people type around them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "color/ColorSpaces.h"

namespace hueglass {

struct TColorParse {
  bool Ok = false;
  TRGB8 Color;
  std::string Bad;  // when not Ok: the part of the text that was not understood
};

// Looks a name up (letter case ignored by the caller's choice); false when it knows none.
using TNameLookup = std::function<bool(std::string_view name, TRGB8& color)>;

// Takes, with spaces around the text:
// - "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"; "RGB" and "RRGGBB" also without "#";
// - rgb() and rgba(), hsl() and hsla(), hwb(), lab(), lch(), oklab(), oklch(), with the
//   components separated by commas or by spaces, an alpha after the last comma or after
//   "/" (read and ignored), percentages where CSS allows them, hue angles in deg, grad,
//   rad or turn (a plain number is degrees), and "none" for any component (as 0);
// - color(srgb r g b) and color(display-p3 r g b), each channel 0..1 or a percentage;
// - a name `lookup` knows.
// Function names, units and "none" ignore letter case. A value out of its range is clipped
// as CSS clips it (rgb(300 0 0) is red; a Lab color outside sRGB loses what lies outside),
// and the result rounded to the nearest 8-bit color.
TColorParse ParseColorText(std::string_view text, const TNameLookup& lookup);

}  // namespace hueglass
