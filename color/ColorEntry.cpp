#include "color/ColorEntry.h"

#include <algorithm>
#include <cmath>

#include "color/SystemColors.h"

namespace hueglass {

void TGIMPColor::AssignColor(TColor c) {
  const auto u = static_cast<std::uint32_t>(ResolveColor(c));
  R = static_cast<std::int32_t>(u & 0xFF);
  G = static_cast<std::int32_t>((u >> 8) & 0xFF);
  B = static_cast<std::int32_t>((u >> 16) & 0xFF);
  HighByte = static_cast<std::int32_t>((u >> 24) & 0xFF);
}

TColor TGIMPColor::ToColor() const {
  return (R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16);
}

void TGIMPColor::UpdateHSV() {
  const float r = static_cast<float>(R);
  const float g = static_cast<float>(G);
  const float b = static_cast<float>(B);
  const float mx = std::max({r, g, b});
  const float mn = std::min({r, g, b});
  const float d = mx - mn;

  float hue;
  if (mn == mx)
    hue = 0;
  else if (mx == r && g >= b)
    hue = 60 * (g - b) / d;
  else if (mx == r)
    hue = 60 * (g - b) / d + 360;
  else if (mx == g)
    hue = 60 * (b - r) / d + 120;
  else
    hue = 60 * (r - g) / d + 240;
  const float sat = mx == 0 ? 0.0f : 255 * d / mx;

  // nearbyint under the default rounding mode rounds halves to even (22.5 -> 22).
  H = std::nearbyint(hue);
  S = std::nearbyint(sat);
  V = std::nearbyint(mx);
}

void TGIMPColor::GetHSV(float& h, float& s, float& v) {
  UpdateHSV();
  h = H;
  s = S;
  v = V;
}

}  // namespace hueglass
