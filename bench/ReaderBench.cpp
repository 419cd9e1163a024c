// LoadFromStream against a plain sscanf scan of the same bytes.
#include <algorithm>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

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

// The header scan fed a file's bytes in 4,096-byte blocks, told the file's size, as
// ReadPaletteHeader reads a file's start. The text is "GIMP Palette" and then one line of
// "B"s with no end: the scan must look at every byte, and only once.
void HeaderScan(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    TPaletteHeaderScan scan;
    scan.SizeHint(text.size());
    const std::string_view view(text);
    for (std::size_t at = 0; at < view.size() && !scan.Done(); at += 4096)
      scan.Feed(view.substr(at, 4096));
    scan.Finish();
    benchmark::DoNotOptimize(scan.Name().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// What looking at every byte costs at least: a search for a line end in each block.
void BlockSearch(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::size_t found = 0;
    for (std::size_t at = 0; at < text.size(); at += 4096) {
      const std::size_t n = std::min<std::size_t>(4096, text.size() - at);
      found += std::memchr(text.data() + at, '\n', n) != nullptr;
      found += std::memchr(text.data() + at, '\r', n) != nullptr;
    }
    benchmark::DoNotOptimize(found);
  }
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
  benchmark::RegisterBenchmark("Read100kColors/Heap",
                               [text100k](benchmark::State& s) { StreamHeap(s, *text100k); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  summary.AddHeap("Read100kColors/Heap", 0);
  // Names of 17 to 22 bytes, too long to be held inside an entry: they go to the names' block.
  const auto longNames =
      std::make_shared<std::string>(PaletteText(100000, 16, 1, "Light color no. "));
  benchmark::RegisterBenchmark("Read100kLongNames/Heap",
                               [longNames](benchmark::State& s) { StreamHeap(s, *longNames); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  summary.AddHeap("Read100kLongNames/Heap", 0);

  // One line of 12.5, 25 and 50 MB: the time per megabyte must stay flat.
  for (const char* label : {"12.5MB", "25MB", "50MB"}) {
    const std::size_t bytes = static_cast<std::size_t>(std::stod(label) * 1e6);
    auto text = std::make_shared<std::string>(LongLineText(bytes));
    const std::string prefix = std::string("LongLine") + label;
    RegisterPair(summary, prefix, text, 0);  // shown for scale; the goal is flat time per MB
    summary.AddPerMegabyte(prefix + "/LoadFromStream", static_cast<double>(text->size()));
  }

  // The header scan of one line of 1, 4, 16 and 64 MB, the format line first or the line
  // after it: the time per megabyte must stay flat.
  for (const int megabytes : {1, 4, 16, 64}) {
    for (const bool second : {false, true}) {
      const std::size_t bytes = static_cast<std::size_t>(megabytes) << 20;
      auto text = std::make_shared<std::string>(second ? "GIMP Palette\n" : "GIMP Palette");
      text->append(bytes - text->size(), 'B');
      const std::string prefix = std::string("HeaderScan/") + (second ? "SecondLine" : "OneLine") +
                                 std::to_string(megabytes) + "MB";
      benchmark::RegisterBenchmark((prefix + "/Scan").c_str(), [text](benchmark::State& s) {
        HeaderScan(s, *text);
      })->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((prefix + "/BlockSearch").c_str(), [text](benchmark::State& s) {
        BlockSearch(s, *text);
      })->Unit(benchmark::kMillisecond);
      summary.AddRatio(prefix + "/Scan", prefix + "/BlockSearch", 0);
      summary.AddPerMegabyte(prefix + "/Scan", static_cast<double>(text->size()));
    }
  }
}

}  // namespace hueglass::bench
