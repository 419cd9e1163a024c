// The library's background work through one loader: the order of its steps, the events it
// hands back, the index it builds (on its own thread) and the cache that index is kept in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "library/IndexCache.h"
#include "library/LibraryLoader.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

using test::TTempDir;
using test::WriteFile;
using TKinds = std::vector<TLoaderEvent::TKind>;

constexpr auto kOne = std::chrono::steady_clock::duration::zero();  // one file a step

std::string PaletteFile(const std::string& name, const std::string& colors) {
  return "GIMP Palette\nName: " + name + "\n#\n" + colors;
}

TKinds Kinds(const std::vector<TLoaderEvent>& events) {
  TKinds kinds;
  for (const TLoaderEvent& e : events) kinds.push_back(e.Kind);
  return kinds;
}

class LibraryLoaderTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  TPaletteLibrary FLib{FDir.Dir(), nullptr};

  std::string Own(const std::string& name) const { return FDir / ("palettes/" + name); }
  std::string Cache() const { return FDir / "cache/index.bin"; }
  void ThreePalettes() {
    WriteFile(Own("a.gpl"), PaletteFile("Alpha", "255 0 0 red\n0 255 0 green\n"));
    WriteFile(Own("b.gpl"), PaletteFile("Beta", "0 0 255 blue\n"));
    WriteFile(Own("c.gpl"), PaletteFile("Gamma", "255 99 71 tomato\n"));
  }
  TGIMPPalette& Named(const std::string& text) {
    const int i = FLib.List().IndexOf(text);
    EXPECT_GE(i, 0) << text;
    return FLib.List().Palette(i);
  }
  // Steps until idle, the index's thread waited for; the events of all of them.
  static std::vector<TLoaderEvent> RunOut(TLibraryLoader& loader) {
    std::vector<TLoaderEvent> all;
    while (loader.Next() != TLibraryLoader::TNext::nxIdle) {
      if (loader.Next() == TLibraryLoader::TNext::nxSoon)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      loader.Step(kOne);
      for (TLoaderEvent& e : loader.TakeEvents()) all.push_back(std::move(e));
    }
    return all;
  }
};

// A load places each palette as its header is read, says how far it is, ends with its
// problems, and only then builds the index; nothing else waits for the index.
TEST_F(LibraryLoaderTest, ALoadReadsHeadersThenBuildsTheIndex) {
  ThreePalettes();
  WriteFile(Own("noise.gpl"), "not a palette\n");
  TLibraryLoader loader(FLib, "");
  loader.SetWantIndex(true);
  loader.Load();
  EXPECT_EQ(FLib.List().Count(), 2);  // Favourites and History, read at once
  const std::vector<TLoaderEvent> events = RunOut(loader);
  const TKinds kinds = Kinds(events);
  const auto loaded = std::find(kinds.begin(), kinds.end(), TLoaderEvent::leLoaded);
  ASSERT_NE(loaded, kinds.end());
  EXPECT_EQ(std::count(kinds.begin(), loaded, TLoaderEvent::leChooserChanged), 3);
  EXPECT_GE(std::count(kinds.begin(), loaded, TLoaderEvent::leProgress), 3);
  EXPECT_EQ(kinds.back(), TLoaderEvent::leIndexReady);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), TLoaderEvent::leIndexReady), 1);
  const auto& problems = events[static_cast<std::size_t>(loaded - kinds.begin())].Problems;
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].Path.find("noise.gpl"), std::string::npos);

  // The index names the library's own palettes, without their colors having been read.
  const TLibraryIndex* index = loader.Index();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->ColorCount(), 4u);
  EXPECT_FALSE(FLib.ColorsRead(Named("Gamma")));
  const auto hits = index->Nearest({255, 99, 71}, 1, true);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Palette, &Named("Gamma"));
  EXPECT_EQ(hits[0].Name, "tomato");
  EXPECT_EQ(hits[0].DeltaE, 0);
}

// The chosen palette's colors come before the headers still to read; the index waits for
// both.
TEST_F(LibraryLoaderTest, TheChosenPaletteComesFirst) {
  ThreePalettes();
  for (int i = 0; i < 10; ++i)
    WriteFile(Own("more" + std::to_string(i) + ".gpl"),
              PaletteFile("More " + std::to_string(i), "1 1 1 x\n"));
  TLibraryLoader loader(FLib, "");
  loader.SetWantIndex(true);
  loader.Load();
  while (FLib.List().Count() < 4) loader.Step(kOne);  // any two placed
  const std::size_t read = FLib.FilesRead();
  loader.TakeEvents();
  TGIMPPalette& chosen = FLib.List().Palette(2);
  loader.ReadColors(chosen);
  loader.Step(kOne);
  const std::vector<TLoaderEvent> events = loader.TakeEvents();
  ASSERT_EQ(Kinds(events), TKinds{TLoaderEvent::leColorsRead});
  EXPECT_EQ(events[0].Palette, &chosen);
  EXPECT_GE(chosen.Count(), 1);
  EXPECT_TRUE(FLib.ColorsRead(chosen));
  EXPECT_EQ(FLib.FilesRead(), read);  // no header read in that step
  EXPECT_TRUE(loader.Loading());
  EXPECT_EQ(loader.Index(), nullptr);
}

// A reload keeps the index until the entries are replaced; then it is dropped (before the
// window hears of the new entries) and built again.
TEST_F(LibraryLoaderTest, AReloadDropsTheIndexWhenItAppliesAndBuildsItAgain) {
  ThreePalettes();
  TLibraryLoader loader(FLib, "");
  loader.SetWantIndex(true);
  loader.Load();
  RunOut(loader);
  ASSERT_NE(loader.Index(), nullptr);
  WriteFile(Own("d.gpl"), PaletteFile("Delta", "1 2 3 tiny\n"));
  loader.Reload();
  EXPECT_NE(loader.Index(), nullptr);  // the old entries still stand
  const TKinds kinds = Kinds(RunOut(loader));
  const TKinds want{TLoaderEvent::leIndexDropped, TLoaderEvent::leReloaded, TLoaderEvent::leLoaded,
                    TLoaderEvent::leIndexReady};
  EXPECT_EQ(kinds, want);
  ASSERT_NE(loader.Index(), nullptr);
  EXPECT_EQ(loader.Index()->ColorCount(), 5u);
  EXPECT_EQ(loader.Index()->Find("tiny", 10).at(0).Palette, &Named("Delta"));
}

// The cache: a second run reads no palette file; a changed file is read again; a cache
// that is damaged, cut short, foreign or of another version is ignored and written afresh.
TEST_F(LibraryLoaderTest, TheIndexCacheSparesUnchangedFiles) {
  ThreePalettes();
  auto build = [this] {
    TPaletteLibrary lib(FDir.Dir(), nullptr);
    TLibraryLoader loader(lib, Cache());
    loader.SetWantIndex(true);
    loader.Load();
    loader.Finish(true);
    EXPECT_NE(loader.Index(), nullptr);
    EXPECT_EQ(loader.Index()->Find("tomato", 5).size(), 1u);
    return loader.IndexStats();
  };
  TIndexBuildStats first = build();
  EXPECT_EQ(first.FilesRead, 3u);
  EXPECT_TRUE(first.CacheWritten);
  TIndexBuildStats again = build();
  EXPECT_EQ(again.FromCache, 3u);
  EXPECT_EQ(again.FilesRead, 0u);
  EXPECT_FALSE(again.CacheWritten);

  std::filesystem::remove(Own("b.gpl"));  // replaced: another file, another stamp
  WriteFile(Own("b.gpl"), PaletteFile("Beta", "0 0 255 blue\n0 0 128 navy\n"));
  again = build();
  EXPECT_EQ(again.FromCache, 2u);
  EXPECT_EQ(again.FilesRead, 1u);
  EXPECT_TRUE(again.CacheWritten);

  const std::string bytes = test::ReadFile(Cache());
  const std::string spoilt[] = {
      bytes.substr(0, bytes.size() / 2),                        // cut short
      std::string(bytes).replace(bytes.size() / 2, 1, "\x7f"),  // a byte changed
      std::string(bytes).replace(16, 1, "\x09"),                // another version
      "GIMP Palette\nName: not a cache\n",                      // foreign
      std::string(),
  };
  for (const std::string& cache : spoilt) {
    SCOPED_TRACE(cache.size());
    WriteFile(Cache(), cache);
    EXPECT_TRUE(ReadIndexCache(Cache()).Palettes.empty());
    again = build();
    EXPECT_EQ(again.FilesRead, 3u);
    EXPECT_TRUE(again.CacheWritten);
    EXPECT_EQ(ReadIndexCache(Cache()).Palettes.size(), 3u);
  }
}

// Closing while the index is built: the build stops and hands back nothing.
TEST_F(LibraryLoaderTest, ACancelledBuildHandsBackNoIndex) {
  ThreePalettes();
  FLib.LoadPalettes();
  std::vector<TIndexSource> sources;
  for (int i = 2; i < FLib.List().Count(); ++i)
    sources.push_back({&FLib.List().Palette(i), FLib.PalettePath(&FLib.List().Palette(i)), {}});
  TIndexBuild build(sources, "", nullptr);
  build.Cancel();
  EXPECT_EQ(build.Take(), nullptr);
}

}  // namespace
}  // namespace hueglass
