// SwatchBooker's .sbz: a zip archive whose swatchbook.xml lists colors under <materials>
// (each named by its dc:identifier, with <values model="..."> in Lab, sRGB, RGB, CMYK, GRAY
// or XYZ) and shows them in the order of <book>, whose swatches name the materials by that
// identifier exactly as written.
#pragma once

#include <string_view>

#include "formats/PaletteImport.h"

namespace hueglass {

bool IsSwatchBooker(std::string_view head);
TPaletteImport ReadSwatchBooker(std::string_view bytes);

}  // namespace hueglass
