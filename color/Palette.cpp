/*
 * Keeps colors in a vector with a cached count that Add, Clear and Count set back to the vector's
 * size; ColorAt answers clNone for any index outside it.
 */
#include "color/Palette.h"

namespace hueglass {

int TPalette::Count() {
  FCount = static_cast<int>(FColors.size());
  return FCount;
}

void TPalette::Add(TColor c) {
  FColors.push_back(c);
  FCount = static_cast<int>(FColors.size());
}

void TPalette::Clear() {
  FColors.clear();
  FCount = 0;
}

TColor TPalette::ColorAt(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= FColors.size()) return clNone;
  return FColors[static_cast<std::size_t>(i)];
}

}  // namespace hueglass
