// The decoders' figures come in two kinds. By default every side gets new
// memory from the system for its picture, as a program does that loads one
// picture, and on this virtual machine the first touch of those pages costs
// more than the decoding. While a ReusedHeap lives, the allocator keeps what
// is freed and hands it out again, so after one warm-up turn both sides write
// into memory already touched and the figure is the decoding alone.
#pragma once

namespace pixblock::bench {

class ReusedHeap {
 public:
  ReusedHeap();
  ~ReusedHeap();
  ReusedHeap(const ReusedHeap&) = delete;
  ReusedHeap& operator=(const ReusedHeap&) = delete;
};

}  // namespace pixblock::bench
