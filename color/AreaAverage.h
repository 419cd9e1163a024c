// The color of a square of screen pixels, as the eye sees it from afar: the mean of the
// light, not of the numbers. Each channel is decoded to linear light, averaged and encoded
// again, so a black and white checkerboard is #BCBCBC, not the #808080 of a plain mean.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "color/ColorSpaces.h"

namespace hueglass {

// The sides of the squares a picker averages, in device pixels, smallest first.
inline constexpr int kAreaSizes[] = {1, 3, 5, 11, 31};
inline constexpr int kLargestAreaSize = 31;

bool IsAreaSize(int size);
// A size written in decimal digits ("5"); false for anything else, or a size not listed.
bool ParseAreaSize(std::string_view text, int& size);
// The next size up or down from `size`; the largest and the smallest stay.
int LargerAreaSize(int size);
int SmallerAreaSize(int size);

// The average of pixels 0xAARRGGBB; those with alpha 0 lie on no screen and are left out.
// One pixel is itself, bit for bit; no pixel at all gives nothing.
std::optional<TRGB8> AverageInLinearLight(std::span<const std::uint32_t> argb);

}  // namespace hueglass
