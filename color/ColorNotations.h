// A color in the text CSS Color 4 writes for each notation: "#FF6347", "rgb(255, 99, 71)",
// "hsl(9.13 100% 63.92%)", "hwb(9.13 27.84% 0%)", "lab(62.991 59.365 47.881)",
// "lch(62.991 76.267 38.888)", "oklab(0.69622 0.16523 0.10454)",
// "oklch(0.69622 0.19552 32.321)", "color(display-p3 0.9283 0.4286 0.3199)".
// Numbers are shortest-form decimals (no trailing zeros, no "-0"). The decimals are as many
// as it takes for the text, read back, to land well inside its 8-bit color (within 0.11 of
// a step for every color, so that other readers' sound arithmetic lands there too): 2 for
// percentages and the hue of hsl() and hwb(), 3 for CIE Lab/LCH and the hue of lch() and
// oklch(), 5 for OKLab's L, a, b and OKLCH's L and C, 4 for Display P3. An achromatic
// color's hue is "none".
#pragma once

#include <string>

#include "color/ColorSpaces.h"

namespace hueglass {

struct TColorNotations {
  std::string Hex, RGB, HSL, HWB, Lab, LCH, OKLab, OKLCH, P3;
};

TColorNotations Notations(const TRGB8& c);

// `value` rounded to `decimals` and written without trailing zeros: 12.50 -> "12.5".
std::string ShortNumber(double value, int decimals);

}  // namespace hueglass
