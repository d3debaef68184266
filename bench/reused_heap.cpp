#include "bench/reused_heap.h"

#include <malloc.h>

namespace pixblock::bench {

ReusedHeap::ReusedHeap() {
  // Large blocks from the heap rather than from mappings of their own, and
  // nothing given back to the system when they are freed.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

ReusedHeap::~ReusedHeap() {
  // glibc's defaults: 65536 mappings, 128 kB; then the kept memory goes back.
  mallopt(M_MMAP_MAX, 65536);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  malloc_trim(0);
}

}  // namespace pixblock::bench
