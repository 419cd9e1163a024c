// The color identifiers that system-color lines of palette files may name.
#pragma once

#include <span>
#include <string_view>

#include "color/ColorTypes.h"

namespace hueglass {

struct TColorIdent {
  TColor Value;
  std::string_view Name;
};

// All 52 identifiers, "clBlack" .. "clWindowText".
std::span<const TColorIdent> ColorIdentTable();

// Identifier ("clBtnFace", any letter case) to value; false when the table lacks it.
bool IdentToColor(std::string_view ident, TColor& color);

}  // namespace hueglass
