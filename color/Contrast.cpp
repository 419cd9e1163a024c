#include "color/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hueglass {

double RelativeLuminance(const TRGB8& c) {
  const TVec3 rgb = LinearSRGB(c);
  return 0.2126 * rgb.X + 0.7152 * rgb.Y + 0.0722 * rgb.Z;
}

double ContrastRatio(const TRGB8& a, const TRGB8& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TContrastVerdicts ContrastVerdicts(double ratio) {
  return {ratio >= 4.5, ratio >= 3.0, ratio >= 7.0, ratio >= 4.5, ratio >= 3.0};
}

std::string RatioText(double ratio) {
  if (!(ratio >= 0) || ratio > 1e6) ratio = 0;  // no contrast gives NaN or more than 21
  // The most hundredths whose decimal value, as the verdicts compare it, is not above the
  // ratio: "4.50" only where ratio >= 4.5 holds, and 21 stays "21.00".
  auto hundredths = static_cast<long long>(std::floor(ratio * 100.0));
  while (hundredths > 0 && static_cast<double>(hundredths) / 100.0 > ratio) --hundredths;
  while (static_cast<double>(hundredths + 1) / 100.0 <= ratio) ++hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return text;
}

}  // namespace hueglass
