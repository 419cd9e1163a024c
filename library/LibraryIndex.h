// The whole library as one set of colors: the nearest entries to a color (NearestIndex) and
// the entries found by name or hex. The index keeps its own copy of each palette's colors
// and names (TIndexedPalette, what the index cache stores per file), so it is built without
// touching the palettes the window shows; Favourites, which changes while the program runs,
// is compared afresh at each query.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "color/FileStamp.h"
#include "color/GIMPColor.h"
#include "library/NearestIndex.h"

namespace hueglass {

struct TLibraryHit {
  const TGIMPPalette* Palette = nullptr;  // the palette the entry was indexed for
  int Entry = 0;
  double DeltaE = 0;
  // The entry's name as read, valid while the index lives (for Favourites: until it changes).
  std::string_view Name;
  TRGB8 Color{};
};

// An entry's color as the grid shows it, as 8-bit channels.
TRGB8 EntryRGB(const TGIMPColor& entry);
// Whether a name names its entry: not empty, and not GIMP's "Untitled" of an entry written
// without a name.
bool HasOwnName(std::string_view name);
inline bool HasOwnName(const TGIMPColor& entry) { return HasOwnName(entry.Name.View()); }

// One palette file's colors and names as the index needs them.
struct TIndexedPalette {
  std::string Path;                     // "" for a palette taken from memory
  TFileStamp Stamp;                     // of the file when it was read
  std::vector<std::uint32_t> RGB;       // 0xRRGGBB, one per entry
  std::vector<std::uint32_t> NameEnds;  // where entry i's name ends in Names (a file is < 4 GB)
  std::string Names;
  std::vector<float> Lab;  // L, a, b of each entry as the index stores them

  std::size_t Count() const { return RGB.size(); }
  std::string_view Name(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : NameEnds[i - 1];
    return std::string_view(Names).substr(begin, NameEnds[i] - begin);
  }
  void Add(const TRGB8& color, std::string_view name);
  static TIndexedPalette Of(const TGIMPPalette& palette);
};

class TLibraryIndex {
 public:
  // Favourites (or nullptr): read at each query, first in every order of equals.
  void SetLive(const TGIMPPalette* live) { FLive = live; }
  // A palette's entries, copied; hits name `key` as their palette.
  void AddPalette(const TGIMPPalette* key, const TIndexedPalette& part);
  // Room for this many colors and bytes of names (AddPalette grows on its own too).
  void Reserve(std::size_t colors, std::size_t nameBytes);
  void AddPalette(const TGIMPPalette& palette) {
    AddPalette(&palette, TIndexedPalette::Of(palette));
  }
  // After the last AddPalette: the tree is ordered for queries. Stops early, leaving an index
  // that must not be used, once `cancel` is set.
  void Build(const std::atomic<bool>* cancel = nullptr);
  // The tree's order, as the cache keeps it, and taking it back for the same palettes added
  // in the same order (false: not that index's order; Build then).
  std::vector<std::uint32_t> TreeOrder() const;
  bool AdoptTreeOrder(const std::vector<std::uint32_t>& order) { return FTree.Adopt(order); }
  std::size_t ColorCount() const { return FRGB.size(); }
  std::size_t MemoryBytes() const;
  std::size_t PaletteCount() const { return FSlots.size(); }
  const TGIMPPalette* PaletteAt(std::size_t i) const { return FSlots[i].Key; }

  // The k entries nearest to `color` by CIEDE2000, nearest first, equals in library order;
  // namedOnly: entries with a name only.
  std::vector<TLibraryHit> Nearest(const TRGB8& color, std::size_t k, bool namedOnly) const;
  // The k nearest different colors, nearest first: for each, its first entry in the order of
  // Nearest (the same tie rule), how many entries of the library have that very color and in
  // how many palettes.
  struct TColorGroup {
    TLibraryHit First;
    std::size_t Entries = 0, Palettes = 0;
  };
  std::vector<TColorGroup> NearestColors(const TRGB8& color, std::size_t k) const;
  // Entries whose name contains `text` (ASCII letter case ignored) or whose hex "#RRGGBB"
  // begins with it ("#" optional), in library order, at most `limit`. Empty text: none.
  std::vector<TLibraryHit> Find(std::string_view text, std::size_t limit) const;

 private:
  struct TSlot {
    const TGIMPPalette* Key;
    std::size_t First;  // its first entry in FRGB
  };
  const TGIMPPalette* FLive = nullptr;
  std::vector<TSlot> FSlots;           // slot 1.. of the tree's points
  std::vector<std::uint32_t> FRGB;     // every entry, in library order
  std::vector<std::size_t> FNameEnds;  // into FNames and FFolded
  std::string FNames;
  std::string FFolded;  // FNames in ASCII lower case, for Find
  TNearestIndex FTree;

  TLibraryHit HitOf(std::uint32_t slot, std::uint32_t entry, double deltaE) const;
  std::string_view NameAt(std::size_t global) const;
};

}  // namespace hueglass
