// What the palette chooser needs from a .gpl file, read without its colors: the palette's
// name from the header lines, and the file's stamp to tell later whether it changed.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "color/FileStamp.h"

namespace hueglass {

struct TPaletteHeader {
  std::string Name;
  TFileStamp Stamp;  // of the file the name was read from
};

// Reads as little of `path` as gives the name: up to its "Name:" line, or to its first color
// line when none comes before. The name is the one LoadFromFile sets, except for a file whose
// "Name:" line follows a color (empty here). The same cases as LoadFromFile: false, and
// `header` untouched, for a missing path or a directory; other non-regular entries, files
// too large to be a palette and I/O failures throw, naming the path.
bool ReadPaletteHeader(const std::string& path, TPaletteHeader& header);

// The scan behind ReadPaletteHeader, fed the file's bytes block by block. Its cost is linear
// in the bytes fed, however they are cut.
class TPaletteHeaderScan {
 public:
  // Takes the next bytes; true once the name is known (read no further).
  bool Feed(std::string_view bytes);
  // The text ended (end of file): the last line counts though it has no line end.
  void Finish();
  // How long the whole text is, when known (a file's size): a long line kept whole then
  // gets its room once instead of growing by copies of all it holds.
  void SizeHint(std::size_t bytes) { FSizeHint = bytes; }
  bool Done() const { return FDone; }
  // Done early: a line read went past MaxPaletteLineBytes, so the file is no palette.
  bool TooLong() const { return FTooLong; }
  const std::string& Name() const { return FName; }

 private:
  std::string FPending;  // the start of a line whose end has not come yet
  std::size_t FSizeHint = 0;
  std::size_t FLines = 0;
  bool FDone = false;
  bool FTooLong = false;
  std::size_t FLineBytes = 0;  // of the line read so far, kept or not
  std::string FName;
  // The format line once it cannot be a "Name:" line: the rest of it is passed over.
  bool FSkipLine = false;
  // How far the first word of FPending is known: where it starts, how far it was searched
  // for its end, and whether it was judged. Each block goes on from there, so a long line
  // costs its length once.
  std::size_t FWordStart = 0;
  std::size_t FWordEnd = 0;
  bool FWordJudged = false;

  void Keep(std::string_view bytes);
  bool Counted(std::size_t bytes);
  bool Line(std::string_view line);
  void NextLine();
  bool PendingIsColor();
};

// ReadPaletteHeader a step at a time, so that a long file never holds its caller up for
// long.
class TPaletteHeaderRead {
 public:
  explicit TPaletteHeaderRead(std::string path);
  ~TPaletteHeaderRead();
  TPaletteHeaderRead(const TPaletteHeaderRead&) = delete;
  TPaletteHeaderRead& operator=(const TPaletteHeaderRead&) = delete;

  // Reads on for about `budget` (a block at least); true once done. Then Found() is what
  // ReadPaletteHeader returns and Header() what it gives. Throws as ReadPaletteHeader does.
  bool Step(std::chrono::steady_clock::duration budget);
  bool Found() const { return FFound; }
  const TPaletteHeader& Header() const { return FHeader; }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
  int FFd = -1;
  bool FOpened = false;
  bool FDone = false;
  bool FFound = false;
  std::size_t FRead = 0;  // bytes read so far
  TPaletteHeaderScan FScan;
  std::string FHead;  // the file's first bytes, enough for its format tag
  TPaletteHeader FHeader;

  bool ReadBlock();  // true at the end
  void Finish();
};

}  // namespace hueglass
