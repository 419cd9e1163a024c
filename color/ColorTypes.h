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

}  // namespace hueglass
