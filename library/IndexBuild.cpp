#include "library/IndexBuild.h"

#include <chrono>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "formats/PaletteFormats.h"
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
    TPaletteImportRead read(source.Path, false);
    while (!read.Step(kReadStep))
      if (FCancel) return false;
    part = TIndexedPalette::Of(read.Import().Palette);
    part.Stamp = read.Stamp();
  } catch (const std::exception&) {
    part = TIndexedPalette();
    part.Stamp = TFileStamp();  // never matches: read again next time
  }
  part.Path = source.Path;
  return true;
}

void TIndexBuild::Run() {
  TIndexCacheContents cache;
  if (!FCachePath.empty()) cache = ReadIndexCache(FCachePath);
  std::vector<TIndexedPalette>& cached = cache.Palettes;
  std::unordered_map<std::string, TIndexedPalette*> byPath;
  for (TIndexedPalette& p : cached) byPath.emplace(p.Path, &p);
  // The cache's tree serves while every palette comes from it, in its order.
  bool sameOrder = cached.size() == FSources.size();

  std::vector<TIndexedPalette> parts(FSources.size());
  for (std::size_t i = 0; i < FSources.size() && !FCancel; ++i) {
    const TIndexSource& source = FSources[i];
    const auto hit = byPath.find(source.Path);
    if (hit != byPath.end() && source.Stamp.Exists() && hit->second->Stamp == source.Stamp &&
        hit->second->Lab.size() == 3 * hit->second->Count()) {
      sameOrder = sameOrder && hit->second == &cached[i];
      parts[i] = std::move(*hit->second);
      ++FStats.FromCache;
    } else {
      sameOrder = false;
      if (ReadFile(source, parts[i])) ++FStats.FilesRead;
    }
  }
  std::size_t colors = 0, nameBytes = 0;
  for (const TIndexedPalette& p : parts) {
    colors += p.Count();
    nameBytes += p.Names.size();
  }
  FIndex->Reserve(colors, nameBytes);
  for (std::size_t i = 0; i < FSources.size() && !FCancel; ++i)
    FIndex->AddPalette(FSources[i].Key, parts[i]);
  cached.clear();
  if (!FCancel && !(sameOrder && FIndex->AdoptTreeOrder(cache.TreeOrder))) {
    sameOrder = false;
    FIndex->Build(&FCancel);
  }
  // Written again when anything differs from what the cache held: a file read, or one gone.
  const bool stale = !sameOrder || FStats.FilesRead > 0 || byPath.size() != FStats.FromCache;
  if (!FCancel && !FCachePath.empty() && stale) {
    std::vector<const TIndexedPalette*> keep;
    for (const TIndexedPalette& p : parts)
      if (p.Stamp.Exists()) keep.push_back(&p);
    FStats.CacheWritten = WriteIndexCache(FCachePath, keep, FIndex->TreeOrder()) == 0;
  }
  FDone.store(true, std::memory_order_release);
}

}  // namespace hueglass
