// The index's copy of each palette file kept between runs, so that a start reads again
// only the files that changed. One file in the user's cache folder; never needed for
// correctness: a cache that is missing, damaged, foreign or of another version reads as
// empty, and the files are read instead.
#pragma once

#include <string>
#include <vector>

#include "library/LibraryIndex.h"

namespace hueglass {

// The cache file's name in the cache folder; its version is part of it and of its header.
inline constexpr const char* kIndexCacheName = "palette-index-1.bin";

// Every palette the cache at `path` holds; none when it cannot be read or is not sound.
std::vector<TIndexedPalette> ReadIndexCache(const std::string& path);
// Replaces the cache at `path` with `palettes` (those with a path only), written beside it
// and renamed into place, the folder made first; 0 or the errno of the failure.
int WriteIndexCache(const std::string& path, const std::vector<const TIndexedPalette*>& palettes);

}  // namespace hueglass
