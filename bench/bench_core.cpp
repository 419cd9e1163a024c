// The toolkit-free benchmarks. Unless told otherwise on the command line, each runs five
// times, interleaved with the others, and the summary compares medians.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks.h"
#include "Summary.h"

namespace {

bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Every buffer from the heap, and the heap never given back: after the first iteration no
  // size pays for fresh pages. Left to glibc, buffers over its adaptive mmap threshold (at
  // most 32 MB) come from new mappings every time, and on a virtual machine whose page faults
  // are slow that, not the code, decides the larger sizes.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);

  std::vector<std::string> defaults;
  if (!HasFlag(argc, argv, "--benchmark_repetitions"))
    defaults.push_back("--benchmark_repetitions=5");
  if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
    defaults.push_back("--benchmark_enable_random_interleaving=true");
  if (!HasFlag(argc, argv, "--benchmark_display_aggregates_only"))
    defaults.push_back("--benchmark_display_aggregates_only=true");
  std::vector<char*> args(argv, argv + argc);
  for (std::string& d : defaults) args.insert(args.begin() + 1, d.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  hueglass::bench::TSummary summary;
  hueglass::bench::RegisterReaderBenchmarks(summary);
  hueglass::bench::RegisterLibraryBenchmarks(summary);
  hueglass::bench::RegisterIndexBenchmarks(summary);
  hueglass::bench::RegisterColorFieldBenchmarks(summary);
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::ClearRegisteredBenchmarks();  // frees the fixtures (the temporary library)
  benchmark::Shutdown();
  return 0;
}
