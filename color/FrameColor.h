// The color of the frame that marks the current cell, chosen so that it always shows.
#pragma once

#include "color/ColorTypes.h"

namespace hueglass {

// Channels of the inverse closer than this to the cell's own are too close to see.
inline constexpr int FrameCloseness = 48;

// The inverse of `fill` (each channel 255 minus its own), unless every channel of the
// inverse is within FrameCloseness of the fill's (mid grays and their neighbours); then
// black or white, whichever has the higher contrast ratio against the fill. A system
// color is resolved first. The result is an RGB color with a zero top byte.
TColor FrameColor(TColor fill);

}  // namespace hueglass
