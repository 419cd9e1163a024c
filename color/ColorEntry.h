// One named color of a palette, with its cached hue, saturation and value.
#pragma once

#include <cstdint>

#include "color/ColorName.h"
#include "color/ColorTypes.h"

namespace hueglass {

class TGIMPColor {
 public:
  float H = 0;
  float S = 0;
  float V = 0;
  std::int32_t R = 0;
  std::int32_t G = 0;
  std::int32_t B = 0;
  std::int32_t HighByte = 0;
  TColorName Name;

  void AssignColor(TColor c);
  TColor ToColor() const;
  void UpdateHSV();
  void GetHSV(float& h, float& s, float& v);
};

// Palettes store their entries side by side: 40 bytes a color, besides names over 11 bytes.
static_assert(sizeof(TGIMPColor) <= 40);

}  // namespace hueglass
