// Where the program's own files are. A portable folder (the build tree, an unpacked copy)
// keeps them beside the executable; an installed program, PREFIX/bin/hueglass, keeps them
// in PREFIX/share. Beside the executable is looked at first, so both work unconfigured.
#pragma once

#include <string>

namespace hueglass {

// ExeDir + "palettes/", else ExeDir + "../share/hueglass/palettes/" where that is a folder
// (given without the ".."). Ends with "/".
std::string ProgramPalettesDir();
// ExeDir + "locale", else ExeDir + "../share/locale" where that is a folder: the folder of
// the gettext catalogs, <dir>/<lang>/LC_MESSAGES/<domain>.mo.
std::string ProgramLocaleDir();

}  // namespace hueglass
