// The library index at 2,500 to 2,500,000 colors (palettes of 250): building it from colors
// in memory, the loader's whole work from the files (cold: no cache) and from the index
// cache (warm), and find without a match, which searches everything at every keystroke.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Benchmarks.h"
#include "Fixtures.h"
#include "color/GIMPPalette.h"
#include "library/LibraryLoader.h"

namespace hueglass::bench {

namespace {

constexpr int kColorsEach = 250;

struct TIndexFixture {
  TTempExeDir Dir;
  std::vector<TIndexedPalette> Parts;
  std::string Cache() const { return Dir.Path() + "cache/index.bin"; }
};

// Each palette of its own name, as a real library's are (a chooser of 10,000 equal names
// is not this benchmark's subject).
std::shared_ptr<TIndexFixture> MakeFixture(int files) {
  auto f = std::make_shared<TIndexFixture>();
  for (int i = 0; i < files; ++i) {
    TGIMPPalette palette;
    const std::string text = PaletteText(kColorsEach, 16, static_cast<unsigned>(i) + 1);
    TMemoryBuf buf(text);
    std::istream in(&buf);
    palette.LoadFromStream(in);
    palette.Name = "Palette " + std::to_string(i);
    f->Dir.WriteFile("palettes/palette-" + std::to_string(i) + ".gpl", palette.SaveToText());
    f->Parts.push_back(TIndexedPalette::Of(palette));
  }
  return f;
}

// The loader run to the end, index included; false when it did not index every color.
bool LoadAll(const TIndexFixture& f, std::size_t colors) {
  TPaletteLibrary library(f.Dir.Path(), nullptr);
  TLibraryLoader loader(library, f.Cache());
  loader.SetWantIndex(true);
  loader.Load();
  loader.Finish(true);
  return loader.Index() != nullptr && loader.Index()->ColorCount() == colors;
}

}  // namespace

void RegisterIndexBenchmarks(TSummary& summary) {
  for (const int files : {10, 100, 1000, 10000}) {
    const auto f = MakeFixture(files);
    const std::size_t colors = static_cast<std::size_t>(files) * kColorsEach;
    const std::string prefix = "Index" + std::to_string(colors);

    benchmark::RegisterBenchmark((prefix + "/Build").c_str(), [f](benchmark::State& state) {
      for (auto _ : state) {
        auto index = std::make_unique<TLibraryIndex>();
        for (const TIndexedPalette& part : f->Parts) index->AddPalette(nullptr, part);
        index->Build();
        benchmark::DoNotOptimize(index->ColorCount());
        state.PauseTiming();  // freeing it belongs to the program's exit
        index.reset();
        state.ResumeTiming();
      }
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark((prefix + "/LoaderCold").c_str(),
                                 [f, colors](benchmark::State& state) {
                                   for (auto _ : state) {
                                     state.PauseTiming();
                                     std::filesystem::remove(f->Cache());
                                     state.ResumeTiming();
                                     if (!LoadAll(*f, colors)) state.SkipWithError("not indexed");
                                   }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();  // the index is built on a thread of its own

    benchmark::RegisterBenchmark((prefix + "/LoaderWarm").c_str(),
                                 [f, colors](benchmark::State& state) {
                                   LoadAll(*f, colors);  // the cache written
                                   for (auto _ : state)
                                     if (!LoadAll(*f, colors)) state.SkipWithError("not indexed");
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::RegisterBenchmark((prefix + "/FindNoMatch").c_str(), [f](benchmark::State& state) {
      TLibraryIndex index;
      for (const TIndexedPalette& part : f->Parts) index.AddPalette(nullptr, part);
      index.Build();
      for (auto _ : state) benchmark::DoNotOptimize(index.Find("no such name", 200).size());
    })->Unit(benchmark::kMillisecond);
    summary.AddAbsolute(prefix + "/FindNoMatch", 0.016);
  }
}

}  // namespace hueglass::bench
