// Paint.NET palettes (.txt): one color a line as 8 hex digits AARRGGBB (or 6, RRGGBB);
// lines that start with ";" are comments. No names, no palette name.
#pragma once

#include <string_view>

#include "formats/PaletteImport.h"

namespace hueglass {

// Whether the first bytes of a file (up to 4 KB, or the whole file) say it is one: a
// comment naming Paint.NET, or else colors and no line but comments and blank ones.
bool IsPaintNet(std::string_view head);

// The alpha is not shown (a palette's colors are opaque); a line that is no color is
// skipped with a problem. Throws TPaletteFileError (peNotAPalette) when the bytes are no
// Paint.NET palette.
TPaletteImport ReadPaintNet(std::string_view bytes);

}  // namespace hueglass
