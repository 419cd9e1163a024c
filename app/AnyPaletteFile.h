// Reads a palette file of any format we read, chosen by its content.
#pragma once

#include <string>

#include "formats/PaletteImport.h"

namespace hueglass {

// Throws TPaletteFileError naming `path`: missing, no regular file, too large, unreadable,
// or no palette of any format.
TPaletteImport ReadAnyPaletteFile(const std::string& path);

}  // namespace hueglass
