// A palette in memory and its .gpl reader and writer.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "color/ColorEntry.h"
#include "color/ColorTypes.h"
#include "color/FileStamp.h"

namespace hueglass {

class TPaletteAppender;

// The entries are stored contiguously, one block for the palette, and the names too long for
// an entry share one block per read: a palette of n colors costs a few allocations, not n.
class TGIMPPalette {
 public:
  bool Modified = false;
  std::string Name;
  std::int32_t Columns = 0;

  TGIMPPalette() = default;
  TGIMPPalette(TGIMPPalette&&) noexcept = default;
  TGIMPPalette& operator=(TGIMPPalette&&) noexcept = default;
  TGIMPPalette(const TGIMPPalette&) = delete;
  TGIMPPalette& operator=(const TGIMPPalette&) = delete;
  // A copy of every field and entry; the copy's names are its own.
  TGIMPPalette Clone() const;

  int Count() const;
  // A reference into the palette's storage: it holds until entries are added or deleted.
  TGIMPColor& Item(int i);
  const TGIMPColor& Item(int i) const;
  // All entries in order.
  std::span<const TGIMPColor> Entries() const { return FEntries; }
  int IndexOfValue(TColor v) const;
  int IndexOfColor(const TGIMPColor& e) const;
  void AddColor(const TGIMPColor& e);
  void AddNamedColor(TColor c, const std::string& name);
  // Appends `e` as it stands, H, S and V included: no check for an equal color, Modified
  // untouched (for building palettes in tools and tests).
  void AppendEntry(const TGIMPColor& e);
  // Puts `e` in at index i (0 ... Count()) the same way.
  void InsertEntry(int i, const TGIMPColor& e);
  void DeleteEntry(int i);

  // Files: a missing path or a directory leaves the palette as it was; any other
  // non-regular entry (FIFO, device), a file that is not a palette (HasPaletteTag) and
  // every I/O failure throws TPaletteFileError, naming the path.
  void LoadFromFile(const std::string& path);
  // The same, and `stamp` becomes the stamp of the file read (unchanged when none was).
  void LoadFromFile(const std::string& path, TFileStamp& stamp);
  void LoadFromStream(std::istream& in);
  // Parses .gpl text already in memory (what both loaders end in).
  void LoadFromText(std::string_view text);
  // Atomic: temporary file beside the target, fsync, rename; never in place (where no
  // temporary file can be made, the save fails and the file stays as it was).
  void SaveToFile(const std::string& path) const;
  void SaveToStream(std::ostream& out) const;
  // The whole file text SaveToStream writes.
  std::string SaveToText() const;

 private:
  friend class TPaletteAppender;

  std::vector<TGIMPColor> FEntries;
  // The blocks that entries' longer names point into (TColorName); freed with the palette.
  std::vector<std::unique_ptr<char[]>> FNameBlocks;
};

}  // namespace hueglass
