// Colors, palettes, the .gpl reader and writer, and the plain color list. No toolkit here.
// The include point of the module; each part lives in its own header.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color/ColorEntry.h"
#include "color/ColorName.h"
#include "color/ColorIdents.h"
#include "color/ColorTypes.h"
#include "color/FileStamp.h"
#include "color/GIMPPalette.h"
#include "color/Palette.h"
#include "color/PaletteAppender.h"
#include "color/PaletteHeader.h"
#include "color/PaletteFileError.h"
#include "color/PaletteFileRead.h"
#include "color/PaletteLimits.h"
#include "color/PaletteTag.h"
#include "color/SystemColors.h"
#include "color/Text.h"
