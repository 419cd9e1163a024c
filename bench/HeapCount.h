// Counts what operator new hands out while a THeapCount is alive. bench_core replaces the
// global operator new and delete for this (HeapCount.cpp); the library itself is untouched.
#pragma once

#include <cstdint>

namespace hueglass::bench {

// Allocations made and heap bytes gained since construction. Bytes are whole glibc chunks
// (usable size plus the chunk's size word), so rounding and headers count; a block freed
// while counting subtracts its chunk, whenever it was allocated. One at a time, one thread.
class THeapCount {
 public:
  THeapCount();
  ~THeapCount();
  THeapCount(const THeapCount&) = delete;
  THeapCount& operator=(const THeapCount&) = delete;

  std::int64_t Allocations() const;
  std::int64_t Bytes() const;
};

}  // namespace hueglass::bench
