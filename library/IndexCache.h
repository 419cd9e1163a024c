// The index's copy of each palette file kept between runs, so that a start reads again
// only the files that changed. One file in the user's cache folder; never needed for
// correctness: a cache that is missing, damaged, foreign or of another version reads as
// empty, and the files are read instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/LibraryIndex.h"

namespace hueglass {

// The cache file's name in the cache folder; its version is part of it and of its header.
inline constexpr const char* kIndexCacheName = "palette-index-2.bin";

struct TIndexCacheContents {
  std::vector<TIndexedPalette> Palettes;  // their Lab included
  // The tree's order (TLibraryIndex::TreeOrder) of an index of exactly these palettes, in
  // this order: a start whose files are all unchanged orders nothing.
  std::vector<std::uint32_t> TreeOrder;
};

// What the cache at `path` holds; nothing when it cannot be read or is not sound.
TIndexCacheContents ReadIndexCache(const std::string& path);
// Replaces the cache at `path`, written beside it and renamed into place, the folder made
// first; 0 or the errno of the failure. Every palette must have a path.
int WriteIndexCache(const std::string& path, const std::vector<const TIndexedPalette*>& palettes,
                    const std::vector<std::uint32_t>& treeOrder);

}  // namespace hueglass
