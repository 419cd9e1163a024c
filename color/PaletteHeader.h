// What the palette chooser needs from a .gpl file, read without its colors: the palette's
// name from the header lines, and the file's stamp to tell later whether it changed.
#pragma once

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
// `header` untouched, for a missing path or a directory; other non-regular entries and I/O
// failures throw, naming the path.
bool ReadPaletteHeader(const std::string& path, TPaletteHeader& header);

// The scan behind ReadPaletteHeader, fed the file's bytes block by block.
class TPaletteHeaderScan {
 public:
  // Takes the next bytes; true once the name is known (read no further).
  bool Feed(std::string_view bytes);
  // The text ended (end of file): the last line counts though it has no line end.
  void Finish();
  bool Done() const { return FDone; }
  const std::string& Name() const { return FName; }

 private:
  std::string FPending;  // the start of a line whose end has not come yet
  std::size_t FLines = 0;
  bool FDone = false;
  std::string FName;

  bool Line(std::string_view line);
  bool PendingIsColor() const;
};

}  // namespace hueglass
