// The format tag that makes a text a GIMP palette.
#pragma once

#include <string_view>

namespace hueglass {

// Whether the first line begins with "GIMP Palette" (GIMP's own test), after an optional
// UTF-8 byte-order mark. Files are held to it; text handed to LoadFromStream is not.
bool HasPaletteTag(std::string_view text);

}  // namespace hueglass
