// Integer points and rectangles in client coordinates. A rectangle covers
// columns Left .. Right-1 and rows Top .. Bottom-1; it is not normalised.
#pragma once

#include <cstdint>

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  // Widths are computed in 64 bits: corners come straight from the mouse
  // and may sit at the extremes of 32 bits.
  std::int64_t Width() const { return std::int64_t{Right} - Left; }
  std::int64_t Height() const { return std::int64_t{Bottom} - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return TRect{left, top, right, bottom};
}

inline TPoint Point(std::int32_t x, std::int32_t y) { return TPoint{x, y}; }

namespace pixblock {

// The same rectangle with its corners in order.
TRect Normalized(const TRect& r);
// The overlap of two normalised rectangles (empty when they do not meet).
TRect Intersection(const TRect& a, const TRect& b);

}  // namespace pixblock
