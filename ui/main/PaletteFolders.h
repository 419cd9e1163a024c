// The folders whose palettes the chooser lists: the program's own, then GIMP's and
// Inkscape's, found the freedesktop way so that the usual variables decide.
#pragma once

#include <vector>

#include "library/PaletteLibrary.h"

namespace hueglass {

// In order: the program's palettes; under each folder of $XDG_DATA_DIRS (by default
// /usr/local/share:/usr/share) gimp/2.0/palettes, gimp/3.0/palettes and inkscape/palettes;
// under $XDG_CONFIG_HOME (~/.config) GIMP/2.10/palettes, GIMP/3.0/palettes and
// inkscape/palettes; $XDG_DATA_HOME/hueglass/palettes (~/.local/share), the palettes a
// user keeps for this program. Folders that do not exist are listed too, so that they can
// be watched for.
std::vector<TPaletteFolder> ChooserPaletteFolders();

// Where Favourites lives: beside the executable while a portable folder can be written,
// else (and always for an installed program) $XDG_DATA_HOME/hueglass/Favourites.gpl.
void ChooseFavouritesLocation(TPaletteLibrary& library);

}  // namespace hueglass
