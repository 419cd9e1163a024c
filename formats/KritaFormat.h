// Krita's .kpl: a zip archive whose colorset.xml (root <ColorSet> or <Colorset>) holds
// <ColorSetEntry> elements, each with one color element (sRGB, RGB, Lab, CMYK, Gray, XYZ)
// and a <Position row column>, at the top and in <Group>s.
#pragma once

#include <string_view>

#include "formats/PaletteImport.h"

namespace hueglass {

bool IsKrita(std::string_view head);
TPaletteImport ReadKrita(std::string_view bytes);

}  // namespace hueglass
