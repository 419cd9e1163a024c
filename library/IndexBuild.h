// Building the library index on a thread of its own: each palette file is taken from the
// index cache when its stamp is the same, else read (by path: the palettes the window shows
// are never touched), then the tree is ordered and the cache written again. Cancelled, it
// stops within a step of its work.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "color/FileStamp.h"
#include "library/LibraryIndex.h"

namespace hueglass {

// A palette of the library to index: its file, and the stamp of the file the library read.
struct TIndexSource {
  const TGIMPPalette* Key = nullptr;  // what hits name as their palette
  std::string Path;
  TFileStamp Stamp;
};

// What one build did, for the benchmarks and the tests.
struct TIndexBuildStats {
  std::size_t FromCache = 0;  // palettes taken from the cache
  std::size_t FilesRead = 0;  // palettes read from their files
  bool CacheWritten = false;
};

class TIndexBuild {
 public:
  // Starts at once; cachePath "" for none. live: Favourites, compared at each query.
  TIndexBuild(std::vector<TIndexSource> sources, std::string cachePath, const TGIMPPalette* live);
  ~TIndexBuild();  // cancels and waits, which is short
  TIndexBuild(const TIndexBuild&) = delete;
  TIndexBuild& operator=(const TIndexBuild&) = delete;

  void Cancel() { FCancel = true; }
  bool Done() const { return FDone.load(std::memory_order_acquire); }
  void Wait();
  // Once Done: the index (null when cancelled), taken once.
  std::unique_ptr<TLibraryIndex> Take();
  const TIndexBuildStats& Stats() const { return FStats; }  // once Done

 private:
  std::vector<TIndexSource> FSources;
  std::string FCachePath;
  std::unique_ptr<TLibraryIndex> FIndex;
  TIndexBuildStats FStats;
  std::atomic<bool> FCancel{false};
  std::atomic<bool> FDone{false};
  std::thread FThread;

  void Run();
  bool ReadFile(const TIndexSource& source, TIndexedPalette& part);
};

}  // namespace hueglass
