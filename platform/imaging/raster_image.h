// Decoded pixels in the window buffer's own form, so drawing is a copy.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/imaging/picture_limits.h"

namespace pixblock {

// Leaves elements made by resize(n) unwritten. A decoder writes every pixel
// of its picture before any is read, and zero-filling a 24-megapixel buffer
// first would touch all its 96 MB of new memory once more for nothing.
// resize(n, value) and assign still write what they are given.
template <class T>
struct UnwrittenAllocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = UnwrittenAllocator<U>;
  };
  UnwrittenAllocator() = default;
  template <class U>
  UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using PixelVector = std::vector<std::uint32_t, UnwrittenAllocator<std::uint32_t>>;

// The same pixels as a plain vector holds.
inline bool operator==(const PixelVector& a, const std::vector<std::uint32_t>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

struct RasterImage {
  int width = 0;
  int height = 0;
  // width * height pixels, top row first, each 0xFFRRGGBB.
  PixelVector pixels;
  // Empty for an opaque picture; otherwise one byte a pixel, 0 fully
  // transparent (leaves the window as it was) to 255 opaque.
  std::vector<std::uint8_t> alpha;

  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace pixblock
