// A color as a user or a script writes it: "#RGB", "#RRGGBB", "rgb(r, g, b)" or a name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "color/ColorSpaces.h"

namespace hueglass {

struct TColorParse {
  bool Ok = false;
  TRGB8 Color;
  std::string Bad;  // when not Ok: the part of the text that was not understood
};

// Looks a name up (letter case ignored by the caller's choice); false when it knows none.
using TNameLookup = std::function<bool(std::string_view name, TRGB8& color)>;

// Spaces around the text and inside rgb() are allowed; rgb's numbers are whole, 0..255.
TColorParse ParseColorText(std::string_view text, const TNameLookup& lookup);

}  // namespace hueglass
