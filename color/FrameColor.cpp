#include "color/FrameColor.h"

#include <cmath>
#include <cstdlib>

#include "color/SystemColors.h"

namespace hueglass {

namespace {

// sRGB channel to linear light, as the contrast-ratio definition of WCAG 2 does it.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TColor c) {
  return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

bool Close(int a, int b) { return std::abs(a - b) <= FrameCloseness; }

}  // namespace

TColor FrameColor(TColor fill) {
  const TColor resolved = ResolveColor(fill);
  const TColor c = RGBColor(RedOf(resolved), GreenOf(resolved), BlueOf(resolved));
  const TColor inverse = c ^ 0xFFFFFF;
  if (!Close(RedOf(c), RedOf(inverse)) || !Close(GreenOf(c), GreenOf(inverse)) ||
      !Close(BlueOf(c), BlueOf(inverse)))
    return inverse;
  // Contrast ratios (L + 0.05) / 0.05 against black and 1.05 / (L + 0.05) against white.
  const double l = RelativeLuminance(c) + 0.05;
  return l * l > 1.05 * 0.05 ? clBlack : clWhite;
}

}  // namespace hueglass
