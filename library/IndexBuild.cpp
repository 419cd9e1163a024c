#include "library/IndexBuild.h"

#include <chrono>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "color/PaletteFileRead.h"
#include "library/IndexCache.h"

namespace hueglass {

namespace {

// How long the thread reads before it looks whether it is cancelled.
constexpr auto kReadStep = std::chrono::milliseconds(20);

}  // namespace

TIndexBuild::TIndexBuild(std::vector<TIndexSource> sources, std::string cachePath,
                         const TGIMPPalette* live)
    : FSources(std::move(sources)),
      FCachePath(std::move(cachePath)),
      FIndex(std::make_unique<TLibraryIndex>()) {
  FIndex->SetLive(live);
  FThread = std::thread([this] { Run(); });
}

TIndexBuild::~TIndexBuild() {
  Cancel();
  Wait();
}

void TIndexBuild::Wait() {
  if (FThread.joinable()) FThread.join();
}

std::unique_ptr<TLibraryIndex> TIndexBuild::Take() {
  Wait();
  return FCancel ? nullptr : std::move(FIndex);
}

// A file that cannot be read is left out of the index; the user hears of it when the
// palette itself is chosen.
bool TIndexBuild::ReadFile(const TIndexSource& source, TIndexedPalette& part) {
  try {
    TPaletteFileRead read(source.Path);
    while (!read.Step(kReadStep))
      if (FCancel) return false;
    part = TIndexedPalette::Of(read.Palette());
    part.Stamp = read.Stamp();
  } catch (const std::exception&) {
    part = TIndexedPalette();
    part.Stamp = TFileStamp();  // never matches: read again next time
  }
  part.Path = source.Path;
  return true;
}

void TIndexBuild::Run() {
  std::vector<TIndexedPalette> cached;
  if (!FCachePath.empty()) cached = ReadIndexCache(FCachePath);
  std::unordered_map<std::string, TIndexedPalette*> byPath;
  for (TIndexedPalette& p : cached) byPath.emplace(p.Path, &p);

  std::vector<TIndexedPalette> parts(FSources.size());
  for (std::size_t i = 0; i < FSources.size() && !FCancel; ++i) {
    const TIndexSource& source = FSources[i];
    const auto hit = byPath.find(source.Path);
    if (hit != byPath.end() && source.Stamp.Exists() && hit->second->Stamp == source.Stamp) {
      parts[i] = std::move(*hit->second);
      ++FStats.FromCache;
    } else if (ReadFile(source, parts[i])) {
      ++FStats.FilesRead;
    }
    FIndex->AddPalette(source.Key, parts[i]);
  }
  cached.clear();
  if (!FCancel) FIndex->Build(&FCancel);
  // Written again when anything differs from what the cache held: a file read, or one gone.
  const bool stale = FStats.FilesRead > 0 || byPath.size() != FStats.FromCache;
  if (!FCancel && !FCachePath.empty() && stale) {
    std::vector<const TIndexedPalette*> keep;
    for (const TIndexedPalette& p : parts)
      if (p.Stamp.Exists()) keep.push_back(&p);
    FStats.CacheWritten = WriteIndexCache(FCachePath, keep) == 0;
  }
  FDone.store(true, std::memory_order_release);
}

}  // namespace hueglass
