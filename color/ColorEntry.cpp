/*
 * Converts a palette entry between its separate channels and a packed TColor. It derives hue,
 * saturation and value as whole numbers: hue 0..360, the others 0..255.
 */
#include "color/ColorEntry.h"

#include <algorithm>
#include <cmath>

#include "color/SystemColors.h"

namespace hueglass {

void TGIMPColor::AssignColor(TColor c) {
  // The color is passed through ResolveColor first; HighByte keeps the top byte of that resolved
  // value, while R, G and B keep the low three.
  const TColor rgb = ResolveColor(c);
  R = RedOf(rgb);
  G = GreenOf(rgb);
  B = BlueOf(rgb);
  HighByte = static_cast<std::int32_t>((static_cast<std::uint32_t>(rgb) >> 24) & 0xFF);
}

TColor TGIMPColor::ToColor() const { return RGBColor(R, G, B); }

void TGIMPColor::UpdateHSV() {
  const float r = static_cast<float>(R);
  const float g = static_cast<float>(G);
  const float b = static_cast<float>(B);
  const float mx = std::max({r, g, b});
  const float mn = std::min({r, g, b});
  const float d = mx - mn;

  float hue;
  // When red is the maximum and g < b, 360 is added to keep the hue positive. (255, 0, 128) gives
  // 60 * -128 / 255 + 360 = 329.9, which rounds to 330.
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
  // Saturation is the spread scaled to 0..255 of the maximum; black, with mx = 0, would divide by
  // zero, so it gets 0.
  const float sat = mx == 0 ? 0.0f : 255 * d / mx;

  // nearbyint under the default rounding mode rounds halves to even (22.5 -> 22).
  H = std::nearbyint(hue);
  S = std::nearbyint(sat);
  V = std::nearbyint(mx);
}

void TGIMPColor::GetHSV(float& h, float& s, float& v) {
  // The cached H, S and V are recomputed on each call, so they follow any change made to R, G and
  // B.
  UpdateHSV();
  h = H;
  s = S;
  v = V;
}

}  // namespace hueglass
