// LoadPalettes over a library of 1,000 files against only opening and reading those files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "Benchmarks.h"
#include "Fixtures.h"
#include "HeapCount.h"
#include "color/PaletteHeader.h"
#include "library/PaletteLibrary.h"

namespace hueglass::bench {

namespace {

// Both go to WriteLibrary; kFiles is also the count each benchmark checks its result against.
constexpr int kFiles = 1000;
constexpr int kColorsEach = 250;

// The least a loader must do: list the folder, open each file and read all of its bytes.
std::size_t ReadAllBytes(const std::string& folder) {
  // This is the number of bytes actually read, summed over all files, so a short read or a file
  // that would not open lowers the total instead of failing.
  std::size_t total = 0;
  for (const std::string& path : ListPaletteFiles(folder)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened is skipped, not reported.
    if (fd < 0) continue;
    struct stat st {};
    ::fstat(fd, &st);
    // The buffer is sized once from fstat, so the loop below fills it without growing it.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      // Zero at end of file, or a negative result on error, ends the loop; bytes already read
      // still count.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    total += done;
    // This marks the buffer as used so the copy into it stays in the measured work.
    benchmark::DoNotOptimize(bytes.data());
  }
  return total;
}

// What the chooser needs at start: each file's name from its header, and its stamp.
std::size_t ReadHeaders(const std::string& folder) {
  // This counts only files whose header was read and gave a non-empty name; the caller expects
  // every one of the kFiles to count.
  std::size_t named = 0;
  for (const std::string& path : ListPaletteFiles(folder)) {
    TPaletteHeader header;
    if (ReadPaletteHeader(path, header) && !header.Name.empty()) ++named;
  }
  return named;
}

}  // namespace

void RegisterLibraryBenchmarks(TSummary& summary) {
  // Every lambda below shares this pointer, so the temporary library outlives this function and
  // stays on disk until the registered benchmarks are cleared.
  auto dir = std::make_shared<TTempExeDir>();
  WriteLibrary(*dir, kFiles, kColorsEach);

  benchmark::RegisterBenchmark("Library1000/LoadPalettes", [dir](benchmark::State& state) {
    for (auto _ : state) {
      auto library =
          std::make_unique<TPaletteLibrary>(dir->Path(), [](const std::string& id) { return id; });
      // Any load error, or a list whose count is not kFiles + 1, marks the whole benchmark as
      // failed rather than timing a partial load.
      const auto errors = library->LoadPalettes();
      if (!errors.empty() || library->List().Count() != kFiles + 1)
        state.SkipWithError("the library did not load every file");
      benchmark::DoNotOptimize(library->List().Count());
      state.PauseTiming();  // freeing 250,000 entries belongs to the program's exit
      library.reset();
      state.ResumeTiming();
    }
  })->Unit(benchmark::kMillisecond);

  benchmark::RegisterBenchmark("Library1000/ReadBytesOnly", [dir](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadAllBytes(dir->PalettesDir()));
  })->Unit(benchmark::kMillisecond);

  // LoadPalettes may take at most 1.5 times as long as just reading the same bytes.
  summary.AddRatio("Library1000/LoadPalettes", "Library1000/ReadBytesOnly", 1.5);

  benchmark::RegisterBenchmark("Library1000/ReadHeaders", [dir](benchmark::State& state) {
    for (auto _ : state)
      if (ReadHeaders(dir->PalettesDir()) != kFiles) state.SkipWithError("a header without a name");
  })->Unit(benchmark::kMillisecond);
  summary.AddRatio("Library1000/ReadHeaders", "Library1000/ReadBytesOnly", 0);  // for scale

  // What the whole library holds once read: the library object, every palette and its colors.
  benchmark::RegisterBenchmark("Library1000/Heap",
                               [dir](benchmark::State& state) {
                                 for (auto _ : state) {
                                   // Declared outside the counting block so the library survives
                                   // THeapCount's end and can be walked and freed uncounted.
                                   std::unique_ptr<TPaletteLibrary> library;
                                   double bytes, allocations;
                                   {
                                     // Counting starts here with zeroed totals and stops when this
                                     // block closes, so only the library's construction and
                                     // loading are measured.
                                     THeapCount count;
                                     library = std::make_unique<TPaletteLibrary>(
                                         dir->Path(), [](const std::string& id) { return id; });
                                     library->LoadPalettes();
                                     bytes = static_cast<double>(count.Bytes());
                                     allocations = static_cast<double>(count.Allocations());
                                   }
                                   state.PauseTiming();
                                   double colors = 0, names = 0;
                                   // Colors and name bytes are summed over every palette in the
                                   // list, with timing paused, to turn the totals into per-color
                                   // figures.
                                   for (int i = 0; i < library->List().Count(); ++i) {
                                     colors += library->List().Palette(i).Count();
                                     names +=
                                         static_cast<double>(NameBytes(library->List().Palette(i)));
                                   }
                                   HeapCounters(state, colors, bytes, allocations, names);
                                   library.reset();
                                   state.ResumeTiming();
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  // The heap goal is at most 40 bytes a color beyond the bytes of its names.
  summary.AddHeap("Library1000/Heap", 40);
}

}  // namespace hueglass::bench
