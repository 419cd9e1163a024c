// The library-wide color queries at 250,000 colors: the nearest five by CIEDE2000 (tree
// against a plain scan of the same points), find by name or hex prefix (one keystroke),
// building the index, and what the index costs a color.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "library/LibraryIndex.h"

using namespace hueglass;

namespace {

constexpr int kColors = 250000;
constexpr int kPalettes = 250;  // of 1,000 colors each

struct TLibrary {
  std::vector<std::unique_ptr<TGIMPPalette>> Palettes;
  TLibraryIndex Index;
  std::vector<TRGB8> Queries;
};

TLibrary& Library() {
  static TLibrary* library = [] {
    auto* l = new TLibrary;
    std::mt19937 random(250000);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int p = 0; p < kPalettes; ++p) {
      auto palette = std::make_unique<TGIMPPalette>();
      for (int i = 0; i < kColors / kPalettes; ++i) {
        TGIMPColor e;
        e.AssignColor(RGBColor(channel(random), channel(random), channel(random)));
        e.Name = "Color " + std::to_string(p * 1000 + i);
        palette->AppendEntry(e);
      }
      l->Index.AddPalette(*palette);
      l->Palettes.push_back(std::move(palette));
    }
    l->Index.Build();
    for (int q = 0; q < 4096; ++q)
      l->Queries.push_back({channel(random), channel(random), channel(random)});
    return l;
  }();
  return *library;
}

void BM_Nearest250k(benchmark::State& state) {
  TLibrary& l = Library();
  std::size_t q = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(l.Index.Nearest(l.Queries[q++ % l.Queries.size()], 5, false));
  }
  state.counters["bytes/color"] =
      static_cast<double>(l.Index.MemoryBytes()) / static_cast<double>(l.Index.ColorCount());
}
BENCHMARK(BM_Nearest250k)->Unit(benchmark::kMicrosecond);

void BM_NearestNamed250k(benchmark::State& state) {
  TLibrary& l = Library();
  std::size_t q = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(l.Index.Nearest(l.Queries[q++ % l.Queries.size()], 1, true));
}
BENCHMARK(BM_NearestNamed250k)->Unit(benchmark::kMicrosecond);

// The baseline: every point compared, what the tree saves.
void BM_Scan250k(benchmark::State& state) {
  TLibrary& l = Library();
  TNearestIndex plain;
  for (int p = 0; p < kPalettes; ++p)
    for (int i = 0; i < l.Palettes[p]->Count(); ++i)
      plain.Add(p, i, EntryRGB(l.Palettes[p]->Item(i)), true);
  std::size_t q = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(plain.Scan(l.Queries[q++ % l.Queries.size()], 5, false));
}
BENCHMARK(BM_Scan250k)->Unit(benchmark::kMillisecond);

// One keystroke of find: the whole library searched again (at most 200 rows kept).
void BM_Find250k(benchmark::State& state) {
  TLibrary& l = Library();
  const char* texts[] = {"c", "color 12", "#ab", "zz"};
  const std::string text = texts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(l.Index.Find(text, 200));
  state.SetLabel(text);
}
BENCHMARK(BM_Find250k)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Build250k(benchmark::State& state) {
  TLibrary& l = Library();
  for (auto _ : state) {
    TLibraryIndex index;
    for (const auto& p : l.Palettes) index.AddPalette(*p);
    index.Build();
    benchmark::DoNotOptimize(index.ColorCount());
  }
}
BENCHMARK(BM_Build250k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
