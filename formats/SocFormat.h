// LibreOffice's color tables (.soc): <office:color-table> or <ooo:color-table> holding
// <draw:color draw:name="..." draw:color="#rrggbb"/>, in the drawing namespace of either
// OpenOffice or OpenDocument.
#pragma once

#include <string_view>

#include "formats/PaletteImport.h"

namespace hueglass {

bool IsSoc(std::string_view head);
TPaletteImport ReadSoc(std::string_view bytes);

}  // namespace hueglass
