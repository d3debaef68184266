// The decoders' figures come in two kinds. By default every side gets new
// memory from the system for its picture, as a program does that loads one
// picture, and on this virtual machine the first touch of those pages costs
// more than the decoding. While a ReusedHeap lives, the allocator keeps what
// is freed and hands it out again, so after one warm-up turn both sides write
// into memory already touched and the figure is the decoding alone.
#pragma once

namespace pixblock::bench {

// Every block of 128 kB or more gets a mapping of its own, which is given
// back when it is freed, so each turn writes into new pages at every size.
// Without it glibc raises its mapping threshold to the size of each mapped
// block freed, up to 32 MB, and pictures below that size would come from
// the heap, already touched, from the second turn on, while larger ones
// would not.
class FreshHeap {
 public:
  FreshHeap();
  FreshHeap(const FreshHeap&) = delete;
  FreshHeap& operator=(const FreshHeap&) = delete;
};

class ReusedHeap {
 public:
  ReusedHeap();
  ~ReusedHeap();
  ReusedHeap(const ReusedHeap&) = delete;
  ReusedHeap& operator=(const ReusedHeap&) = delete;
};

}  // namespace pixblock::bench
