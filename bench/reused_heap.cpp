#include "bench/reused_heap.h"

#include <malloc.h>

namespace pixblock::bench {

namespace {

// glibc's defaults, fixed: setting them also stops the threshold sliding.
constexpr int MappingThreshold = 128 * 1024;
constexpr int MaxMappings = 65536;

}  // namespace

FreshHeap::FreshHeap() {
  mallopt(M_MMAP_THRESHOLD, MappingThreshold);
  mallopt(M_MMAP_MAX, MaxMappings);
  mallopt(M_TRIM_THRESHOLD, MappingThreshold);
  malloc_trim(0);
}

ReusedHeap::ReusedHeap() {
  // Large blocks from the heap rather than from mappings of their own, and
  // nothing given back to the system when they are freed.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

ReusedHeap::~ReusedHeap() {
  // Then the kept memory goes back, and later figures get new memory again.
  mallopt(M_MMAP_MAX, MaxMappings);
  mallopt(M_MMAP_THRESHOLD, MappingThreshold);
  mallopt(M_TRIM_THRESHOLD, MappingThreshold);
  malloc_trim(0);
}

}  // namespace pixblock::bench
