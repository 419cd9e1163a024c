// A palette in memory and its .gpl reader and writer.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color/ColorEntry.h"
#include "color/ColorTypes.h"

namespace hueglass {

class TGIMPPalette {
 public:
  bool Modified = false;
  std::string Name;
  std::int32_t Columns = 0;
  std::vector<std::unique_ptr<TGIMPColor>> Entries;

  int Count() const;
  TGIMPColor& Item(int i);
  const TGIMPColor& Item(int i) const;
  int IndexOfValue(TColor v) const;
  int IndexOfColor(const TGIMPColor& e) const;
  void AddColor(const TGIMPColor& e);
  void AddNamedColor(TColor c, const std::string& name);
  void DeleteEntry(int i);

  // Files: a missing path or a directory leaves the palette as it was; any other
  // non-regular entry (FIFO, device), a file that is not a palette (HasPaletteTag) and
  // every I/O failure throws TPaletteFileError, naming the path.
  void LoadFromFile(const std::string& path);
  void LoadFromStream(std::istream& in);
  // Parses .gpl text already in memory (what both loaders end in).
  void LoadFromText(std::string_view text);
  // Atomic: temporary file beside the target, fsync, rename.
  void SaveToFile(const std::string& path) const;
  void SaveToStream(std::ostream& out) const;
  // The whole file text SaveToStream writes.
  std::string SaveToText() const;
};

}  // namespace hueglass
