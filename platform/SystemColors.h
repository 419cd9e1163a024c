// System colors from the Qt application palette, for the core's ResolveColor.
#pragma once

#include "color/GIMPColor.h"

class QPalette;

namespace hueglass {

// The RGB of system color `index` read from `palette` (built-in default where no role maps).
TColor SystemColorFromPalette(const QPalette& palette, int index);
// Installs a source reading the application palette into the core.
void InstallPaletteSystemColors();

}  // namespace hueglass
