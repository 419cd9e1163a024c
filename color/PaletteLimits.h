// How large a palette file may be. The largest palettes in use hold a few hundred thousand
// colors (a few MB); past these bounds a file is something else, and reading it would only
// take the memory and the time of the program.
#pragma once

#include <cstdint>

namespace hueglass {

// Refused before anything is read: a file this large could not be held, parsed and shown
// as a palette in any time a user would wait for.
inline constexpr std::int64_t MaxPaletteFileSize = std::int64_t{256} << 20;
// Every 24-bit color once; a grid of them is a million rows already. Also bounds the
// entries a file of short lines ("0\n") could make within the size limit.
inline constexpr std::int64_t MaxPaletteColors = std::int64_t{1} << 24;

}  // namespace hueglass
