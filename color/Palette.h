// A bare list of colors for the color fields; never read from or written to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "color/ColorTypes.h"

namespace hueglass {

using TColors = std::vector<TColor>;

class TPalette {
 public:
  std::string Name;
  std::int32_t Columns = 0;

  int Count();
  const TColors& Colors() const { return FColors; }
  void Add(TColor c);
  void Clear();
  TColor ColorAt(int i) const;

 private:
  TColors FColors;
  int FCount = 0;
};

}  // namespace hueglass
