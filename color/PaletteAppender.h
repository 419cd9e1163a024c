// Appends the entries a reader finds to a palette at the cost a read should have: entries
// stored in place, no check for equal colors, Modified untouched, and every name too long to
// be held inside its entry copied into one block for the whole read, which the palette keeps.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "color/ColorEntry.h"

namespace hueglass {

class TGIMPPalette;

class TPaletteAppender {
 public:
  // `textSize` bounds the bytes of all names to come (each is a part of the text read);
  // `entries` is how many entries to make room for.
  TPaletteAppender(TGIMPPalette& palette, std::size_t textSize, std::size_t entries);
  // Hands the names' block to the palette, cut to what the names use.
  ~TPaletteAppender();
  TPaletteAppender(const TPaletteAppender&) = delete;
  TPaletteAppender& operator=(const TPaletteAppender&) = delete;

  // A new entry at the end, all zero and unnamed; the reference holds until the next Add.
  TGIMPColor& Add();
  // Names `entry` (one this appender added) `name`, every tab made a space.
  void SetName(TGIMPColor& entry, std::string_view name);

 private:
  TGIMPPalette& FPalette;
  std::size_t FFirst;  // the first entry this appender added
  std::size_t FTextSize;
  std::unique_ptr<char[]> FBlock;  // FTextSize bytes, made at the first long name
  std::size_t FUsed = 0;
};

}  // namespace hueglass
