// Each file of bench_core registers its benchmarks and the figures it reports.
#pragma once

#include "Summary.h"

namespace hueglass::bench {

void RegisterReaderBenchmarks(TSummary& summary);
void RegisterLibraryBenchmarks(TSummary& summary);
void RegisterIndexBenchmarks(TSummary& summary);
void RegisterColorFieldBenchmarks(TSummary& summary);

}  // namespace hueglass::bench
