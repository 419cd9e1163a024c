// LoadFromStream against a plain sscanf scan of the same bytes.
#include <istream>
#include <memory>
#include <string>

#include "Benchmarks.h"
#include "Fixtures.h"
#include "HeapCount.h"
#include "baseline_scan.h"
#include "color/GIMPColor.h"

namespace hueglass::bench {

namespace {

// Only the reading is timed; freeing the result is not (on either side).
void LoadFromStream(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    TMemoryBuf buf(text);
    std::istream in(&buf);
    auto palette = std::make_unique<TGIMPPalette>();
    palette->LoadFromStream(in);
    benchmark::DoNotOptimize(palette->Entries().data());
    state.PauseTiming();
    palette.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The heap a read takes: the palette and everything LoadFromStream allocates on the way.
void StreamHeap(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::unique_ptr<TGIMPPalette> palette;
    double bytes, allocations;
    {
      THeapCount count;
      palette = std::make_unique<TGIMPPalette>();
      TMemoryBuf buf(text);
      std::istream in(&buf);
      palette->LoadFromStream(in);
      bytes = static_cast<double>(count.Bytes());
      allocations = static_cast<double>(count.Allocations());
    }
    state.PauseTiming();
    HeapCounters(state, palette->Count(), bytes, allocations,
                 static_cast<double>(NameBytes(*palette)));
    palette.reset();
    state.ResumeTiming();
  }
}

void BaselineScan(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    baseline_colors colors{};
    if (baseline_scan(text.data(), text.size(), &colors) != 0) state.SkipWithError("out of memory");
    benchmark::DoNotOptimize(colors.items);
    state.PauseTiming();
    baseline_free(&colors);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void RegisterPair(TSummary& summary, const std::string& prefix,
                  std::shared_ptr<const std::string> text, double goal) {
  const std::string subject = prefix + "/LoadFromStream";
  const std::string baseline = prefix + "/BaselineScan";
  benchmark::RegisterBenchmark(subject.c_str(), [text](benchmark::State& s) {
    LoadFromStream(s, *text);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(baseline.c_str(), [text](benchmark::State& s) {
    BaselineScan(s, *text);
  })->Unit(benchmark::kMillisecond);
  summary.AddRatio(subject, baseline, goal);
}

}  // namespace

void RegisterReaderBenchmarks(TSummary& summary) {
  const auto text100k = std::make_shared<std::string>(PaletteText(100000));
  RegisterPair(summary, "Read100kColors", text100k, 1.0);
  benchmark::RegisterBenchmark("Read100kColors/Heap", [text100k](benchmark::State& s) {
    StreamHeap(s, *text100k);
  })->Unit(benchmark::kMillisecond)->Iterations(1);
  summary.AddHeap("Read100kColors/Heap", 0);
  // Names of 17 to 22 bytes, too long to be held inside an entry: they go to the names' block.
  const auto longNames = std::make_shared<std::string>(PaletteText(100000, 16, 1, "Light color no. "));
  benchmark::RegisterBenchmark("Read100kLongNames/Heap", [longNames](benchmark::State& s) {
    StreamHeap(s, *longNames);
  })->Unit(benchmark::kMillisecond)->Iterations(1);
  summary.AddHeap("Read100kLongNames/Heap", 0);

  // One line of 12.5, 25 and 50 MB: the time per megabyte must stay flat.
  for (const char* label : {"12.5MB", "25MB", "50MB"}) {
    const std::size_t bytes = static_cast<std::size_t>(std::stod(label) * 1e6);
    auto text = std::make_shared<std::string>(LongLineText(bytes));
    const std::string prefix = std::string("LongLine") + label;
    RegisterPair(summary, prefix, text, 0);  // shown for scale; the goal is flat time per MB
    summary.AddPerMegabyte(prefix + "/LoadFromStream", static_cast<double>(text->size()));
  }
}

}  // namespace hueglass::bench
