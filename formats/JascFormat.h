// JASC (Paint Shop Pro) palettes (.pal): "JASC-PAL", a version line ("0100"), the count,
// then one "R G B" line a color. No names, no palette name.
#pragma once

#include <string_view>

#include "formats/PaletteImport.h"

namespace hueglass {

// Whether the first bytes of a file (up to 4 KB, or the whole file) say it is one: its
// first line is "JASC-PAL".
bool IsJasc(std::string_view head);

// Reads as many colors as the count says; a value outside 0..255 is clipped (approximate),
// a fourth value (alpha, written by some programs) ignored, a line that is no color skipped
// with a problem. Throws TPaletteFileError (peNotAPalette) when the bytes are no JASC
// palette.
TPaletteImport ReadJasc(std::string_view bytes);

}  // namespace hueglass
