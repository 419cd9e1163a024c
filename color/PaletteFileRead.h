// LoadFromFile a step at a time: the file is read in blocks and parsed a batch of lines at a
// time, so that a caller on an event loop can read a long palette between events.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "color/FileStamp.h"
#include "color/GIMPPalette.h"

namespace hueglass {

class TPaletteTextParse;

class TPaletteFileRead {
 public:
  explicit TPaletteFileRead(std::string path);
  ~TPaletteFileRead();
  TPaletteFileRead(const TPaletteFileRead&) = delete;
  TPaletteFileRead& operator=(const TPaletteFileRead&) = delete;

  // Reads on for about `budget` (a block or a batch of lines at least; a small file whole);
  // true once done.
  // Throws what LoadFromFile throws, in the same cases.
  bool Step(std::chrono::steady_clock::duration budget);
  // Once done: whether there was a file (false for a missing path or a directory, where
  // LoadFromFile leaves a palette as it was), the palette read from it and its stamp.
  bool Found() const { return FFound; }
  TGIMPPalette& Palette() { return FPalette; }
  const TFileStamp& Stamp() const { return FStamp; }
  const std::string& Path() const { return FPath; }

 private:
  enum class TPhase { rpOpen, rpRead, rpParse, rpDone };
  std::string FPath;
  TPhase FPhase = TPhase::rpOpen;
  int FFd = -1;
  bool FFound = false;
  bool FOneStep = false;  // a small file: read whole in the step that opens it
  std::string FText;
  std::size_t FLineFeeds = 0;  // in FText
  std::size_t FReturns = 0;
  std::unique_ptr<TPaletteTextParse> FParse;
  TGIMPPalette FPalette;
  TFileStamp FStamp;

  void Open();
  void ReadBlock();
};

}  // namespace hueglass
