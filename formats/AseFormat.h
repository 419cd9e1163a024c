// Adobe Swatch Exchange (.ase): "ASEF", a version, a block count, then big-endian blocks
// (group start, group end, color entry), each with its length.
#pragma once

#include <string>
#include <string_view>

#include "color/GIMPPalette.h"
#include "formats/PaletteImport.h"

namespace hueglass {

// Whether the first bytes of a file (up to 4 KB, or the whole file) say it is one.
bool IsAse(std::string_view head);

// Reads every color entry of every group, in file order; the palette's name is the name of
// its group when it has exactly one. Throws TPaletteFileError (peNotAPalette) when the bytes
// are no ASE file; a file cut short keeps the colors before the cut, with a problem.
TPaletteImport ReadAse(std::string_view bytes);

// One group named after the palette holding every color as RGB, and the block count
// including the group's start and end: the form GIMP, Inkscape, LibreOffice and Scribus read.
std::string WriteAse(const TGIMPPalette& palette);

}  // namespace hueglass
