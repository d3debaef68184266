// A view of 32-bit pixel rows (0xFFRRGGBB) and the clip that every write
// respects: a list of disjoint rectangles inside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/rect.h"

namespace pixblock {

struct PixelBuffer {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // in pixels

  std::uint32_t* Row(int y) const { return bits + y * stride; }
  TRect Bounds() const { return TRect{0, 0, width, height}; }
};

// Disjoint, normalised rectangles, all inside the buffer. Because they do
// not overlap, an operation that visits each of them touches every pixel
// at most once, which is what makes inverting exact.
using ClipRects = std::span<const TRect>;

}  // namespace pixblock
