// Appends the entries a reader finds to a palette at the cost a read should have: entries
// stored in place, no check for equal colors, Modified untouched, and every name too long to
// be held inside its entry copied into blocks of up to a megabyte shared by many names, which
// the palette keeps.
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
  // `entries` is how many entries to make room for. With `giveBack`, room for entries left
  // unused at the end is given back, which copies every entry once; a read in steps keeps
  // it instead (never touched, it costs address space only).
  TPaletteAppender(TGIMPPalette& palette, std::size_t textSize, std::size_t entries,
                   bool giveBack = true);
  // Hands the last names' block to the palette, cut to what the names use.
  ~TPaletteAppender();
  TPaletteAppender(const TPaletteAppender&) = delete;
  TPaletteAppender& operator=(const TPaletteAppender&) = delete;

  // A new entry at the end, all zero and unnamed; the reference holds until the next Add.
  TGIMPColor& Add();
  // Names `entry` (one this appender added) `name`, every tab made a space.
  void SetName(TGIMPColor& entry, std::string_view name);

 private:
  TGIMPPalette& FPalette;
  bool FGiveBack;
  std::size_t FLeft;  // how many bytes the names still to come may take at most
  // The block names are copied into now, made at the first long name; a full one goes to
  // the palette as it is, so no step of a read copies more than one block.
  std::unique_ptr<char[]> FBlock;
  std::size_t FBlockSize = 0;
  std::size_t FUsed = 0;          // of FBlock
  std::size_t FBlockEntries = 0;  // the first entry that may point into FBlock

  void NewBlock(std::size_t atLeast);
};

}  // namespace hueglass
