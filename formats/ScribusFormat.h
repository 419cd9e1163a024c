// Scribus's swatch files: <SCRIBUSCOLORS Name="..."> holding <COLOR NAME="..."> with
// RGB="#rrggbb", CMYK="#ccmmyykk", or SPACE="CMYK" (or "RGB", "Lab") with the components
// as attributes. Registration marks are no colors; spot colors are kept and marked.
#pragma once

#include <string_view>

#include "formats/PaletteImport.h"

namespace hueglass {

bool IsScribus(std::string_view head);
TPaletteImport ReadScribus(std::string_view bytes);

}  // namespace hueglass
