// WCAG 2.x relative luminance, contrast ratio and the verdicts built on them.
#pragma once

#include <string>

#include "color/ColorSpaces.h"

namespace hueglass {

double RelativeLuminance(const TRGB8& c);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 ... 21, in either order of the two.
double ContrastRatio(const TRGB8& a, const TRGB8& b);

// Each threshold is "at least", compared with the ratio unrounded.
struct TContrastVerdicts {
  bool AA = false;        // 4.5, normal text
  bool AALarge = false;   // 3, large text
  bool AAA = false;       // 7
  bool AAALarge = false;  // 4.5
  bool NonText = false;   // 3, graphics and controls
};
TContrastVerdicts ContrastVerdicts(double ratio);

// Two decimals, rounded down, so that a ratio below a threshold never reads as it: 3.9985
// is "3.99", 4.4999999999985 is "4.49"; a text reads n.nn exactly when ratio >= n.nn.
std::string RatioText(double ratio);

}  // namespace hueglass
