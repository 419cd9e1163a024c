// A color in the text CSS Color 4 writes for each notation: "#FF6347", "rgb(255, 99, 71)",
// "hsl(9.13 100% 63.92%)", "hwb(9.13 27.84% 0%)", "lab(62.2 57.86 46.42)",
// "lch(62.2 74.18 38.74)", "oklab(0.6965 0.1723 0.1056)", "oklch(0.6965 0.2021 31.51)".
// Numbers are shortest-form decimals (no trailing zeros, no "-0"), with 2 decimals for hue
// angles, percentages and CIE Lab/LCH, 4 for OKLab's L, a, b and OKLCH's L and C. An
// achromatic color's hue is "none".
#pragma once

#include <string>

#include "color/ColorSpaces.h"

namespace hueglass {

struct TColorNotations {
  std::string Hex, RGB, HSL, HWB, Lab, LCH, OKLab, OKLCH;
};

TColorNotations Notations(const TRGB8& c);

// `value` rounded to `decimals` and written without trailing zeros: 12.50 -> "12.5".
std::string ShortNumber(double value, int decimals);

}  // namespace hueglass
