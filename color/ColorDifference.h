// How different two colors look: CIEDE2000, as Sharma, Wu and Dalal's implementation notes
// give it (kL = kC = kH = 1).
#pragma once

#include "color/ColorSpaces.h"

namespace hueglass {

double CIEDE2000(const TLab& a, const TLab& b);

}  // namespace hueglass
