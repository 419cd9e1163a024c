// How large a palette file may be. The largest palettes in use hold a few hundred thousand
// colors (a few MB); past these bounds a file is something else, and reading it would only
// take the memory and the time of the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hueglass {

// Refused before anything is read: a file this large could not be held, parsed and shown
// as a palette in any time a user would wait for.
inline constexpr std::int64_t MaxPaletteFileSize = std::int64_t{256} << 20;
// Every 24-bit color once; a grid of them is a million rows already. Also bounds the
// entries a file of short lines ("0\n") could make within the size limit.
inline constexpr std::int64_t MaxPaletteColors = std::int64_t{1} << 24;
// The longest line, its end not counted. Real palettes' lines are a few dozen bytes; a
// longer one is a file that is not a palette, refused rather than shown as a color named
// with megabytes.
inline constexpr std::size_t MaxPaletteLineBytes = std::size_t{64} << 10;
// The longest name the writer writes whole: with the numbers before it, its line stays
// within MaxPaletteLineBytes, so every file written reads back. A longer name (which only
// a line within a few bytes of the limit, or a name pasted in, can give) is cut there.
inline constexpr std::size_t MaxWrittenNameBytes = MaxPaletteLineBytes - 64;

}  // namespace hueglass
