// The replaced global operator new and delete behind THeapCount. Linked into bench_core only.
// libstdc++'s array, nothrow and sized forms all end in these two, so they see every block.
#include "HeapCount.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
std::int64_t gAllocations = 0;
std::int64_t gBytes = 0;

std::int64_t ChunkBytes(void* p) {
  return static_cast<std::int64_t>(malloc_usable_size(p) + sizeof(std::size_t));
}

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  if (gCounting) {
    ++gAllocations;
    gBytes += ChunkBytes(p);
  }
  return p;
}

void operator delete(void* p) noexcept {
  if (p && gCounting) gBytes -= ChunkBytes(p);
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace hueglass::bench {

THeapCount::THeapCount() {
  gAllocations = 0;
  gBytes = 0;
  gCounting = true;
}

THeapCount::~THeapCount() { gCounting = false; }

std::int64_t THeapCount::Allocations() const { return gAllocations; }

std::int64_t THeapCount::Bytes() const { return gBytes; }

}  // namespace hueglass::bench
