// The whole library as one set of colors: the nearest entries to a color (NearestIndex) and
// the entries found by name or hex. The palettes of files go into the tree once their
// colors are read; Favourites, which changes while the program runs, is compared afresh at
// each query.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "color/GIMPColor.h"
#include "library/NearestIndex.h"

namespace hueglass {

struct TLibraryHit {
  const TGIMPPalette* Palette = nullptr;
  int Entry = 0;
  double DeltaE = 0;
};

// An entry's color as the grid shows it, as 8-bit channels.
TRGB8 EntryRGB(const TGIMPColor& entry);
// Whether the entry's name names it: not empty, and not GIMP's "Untitled" of an entry
// written without a name.
bool HasOwnName(const TGIMPColor& entry);

class TLibraryIndex {
 public:
  // Favourites (or nullptr): read at each query, first in every order of equals.
  void SetLive(const TGIMPPalette* live) { FLive = live; }
  // A palette whose colors are read; it must outlive the index and stay unchanged.
  void AddPalette(const TGIMPPalette& palette);
  // After the last AddPalette: the tree is ordered for queries.
  void Build() { FIndex.Build(); }
  std::size_t ColorCount() const { return FIndex.Size(); }
  std::size_t MemoryBytes() const { return FIndex.MemoryBytes(); }
  const std::vector<const TGIMPPalette*>& Palettes() const { return FPalettes; }

  // The k entries nearest to `color` by CIEDE2000, nearest first; namedOnly: entries with
  // a name only.
  std::vector<TLibraryHit> Nearest(const TRGB8& color, std::size_t k, bool namedOnly) const;
  // Entries whose name contains `text` (ASCII letter case ignored) or whose hex "#RRGGBB"
  // begins with it ("#" optional), in library order, at most `limit`. Empty text: none.
  std::vector<TLibraryHit> Find(std::string_view text, std::size_t limit) const;

 private:
  const TGIMPPalette* FLive = nullptr;
  std::vector<const TGIMPPalette*> FPalettes;  // slot 1.. of the tree's points
  TNearestIndex FIndex;

  const TGIMPPalette* Slot(std::uint32_t slot) const;
};

}  // namespace hueglass
