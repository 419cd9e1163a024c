// System colors ($FF0000nn) and where their current RGB comes from.
#pragma once

#include <functional>

#include "color/ColorTypes.h"

namespace hueglass {

// A system color (any negative value) becomes the current RGB of system color (c & 0xFF).
TColor ResolveColor(TColor c);
// Replaces where system colors come from; nullptr restores the built-in table.
void SetSystemColorSource(std::function<TColor(int index)> source);
// The built-in default RGB of system color `index` (white for numbers the table lacks).
TColor DefaultSystemColor(int index);

}  // namespace hueglass
