// The 32-bit color value shared by every part of the core.
#pragma once

#include <cstdint>

namespace hueglass {

using TColor = std::int32_t;  // $00BBGGRR; negative = system color $FF0000nn
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);

// A TColor holds red in its low byte ($00BBGGRR), the reverse of hex "#RRGGBB": pack and
// unpack only through these.
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF); }
constexpr int GreenOf(TColor c) {
  return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
  return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF);
}

}  // namespace hueglass
