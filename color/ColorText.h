// A color written as text, the one way everything shows or copies it: the fields, the
// clipboard, the loupe, the grid's tooltip and the messages.
#pragma once

#include <string>

#include "color/ColorTypes.h"

namespace hueglass {

// "#RRGGBB", upper-case digits. The top byte is no part of it; resolve a system color first.
std::string HexText(TColor c);
// "rgb(r, g, b)", as CSS writes it.
std::string CSSText(TColor c);

}  // namespace hueglass
