// Photoshop color swatches (.aco): version 1 (colors only), usually followed by version 2
// (the same colors with names); 16-bit big-endian numbers throughout.
#pragma once

#include <string>
#include <string_view>

#include "color/GIMPPalette.h"
#include "formats/PaletteImport.h"

namespace hueglass {

// Whether the first bytes of a file (up to 4 KB, or the whole file) say it is one. The
// format has no signature: the version, the count and the color spaces of the first
// entries must all be plausible.
bool IsAco(std::string_view head);

// RGB, HSB, CMYK, Lab and grayscale entries; color-book entries (Pantone, Focoltone,
// Trumatch, Toyo, HKS) name a color the file does not hold and are skipped, counted in
// Skipped. Names come from the version 2 part when it lists as many colors as version 1.
// Throws TPaletteFileError (peNotAPalette) when the bytes are no ACO file.
TPaletteImport ReadAco(std::string_view bytes);

// Version 1 followed by version 2 with the names, every color as RGB. Throws
// std::length_error for a palette of more than 65,535 colors (the count is 16 bits).
std::string WriteAco(const TGIMPPalette& palette);

}  // namespace hueglass
