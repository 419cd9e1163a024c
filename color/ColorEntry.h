// One named color of a palette, with its cached hue, saturation and value.
#pragma once

#include <cstdint>
#include <string>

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
  std::string Name;

  void AssignColor(TColor c);
  TColor ToColor() const;
  void UpdateHSV();
  void GetHSV(float& h, float& s, float& v);
};

}  // namespace hueglass
