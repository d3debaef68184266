// The raster operations of the drawing surface as plain functions on a
// pixel buffer and its clip. Rectangles may be unordered and may lie
// anywhere in 32-bit space; only their part inside the clip is touched.
// They present nothing: the caller knows which rectangles it touched.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_buffer.h"

namespace pixblock::raster {

enum class Combine { Copy, Invert };

// Sets (Copy) or inverts (Invert: each channel c becomes 255 - c) every
// pixel of r.
void FillRect(PixelBuffer buffer, ClipRects clip, const TRect& r, Combine combine, std::uint32_t pixel);

// The one-pixel outline of the pixels r covers (columns Left..Right-1,
// rows Top..Bottom-1), as up to four disjoint rectangles, each pixel once.
// Empty when r covers no pixel. Coordinates are clamped to `bounds`, so
// extreme corners cannot overflow.
std::vector<TRect> OutlineEdges(const TRect& r, const TRect& bounds);

// The pixels r covers inside its outline (empty when r is thinner than 3).
TRect Interior(const TRect& r, const TRect& bounds);

// pixel = pixel & mask for every pixel of r (mask in buffer layout).
void AndRect(PixelBuffer buffer, ClipRects clip, const TRect& r, std::uint32_t mask);

// One block transfer from source to dest within the same buffer or between
// two: the source is sampled whole before anything is written, stretched by
// nearest neighbour when the sizes differ, and mirrored on an axis where
// the two rectangles' directions differ. Source pixels outside the source
// buffer read as `outside`.
void CopyBlock(PixelBuffer dest, ClipRects clip, const TRect& destRect, const PixelBuffer& source,
               const TRect& sourceRect, std::uint32_t outside);

// Draws width x rows pixels with their top-left at (x, y); alpha, when
// given, blends them over the buffer (0 leaves the buffer as it was).
struct ImageRows {
  const std::uint32_t* pixels = nullptr;
  const std::uint8_t* alpha = nullptr;  // may be null: opaque
  int width = 0;
  int rows = 0;
};
void DrawImage(PixelBuffer buffer, ClipRects clip, int x, int y, const ImageRows& image);

}  // namespace pixblock::raster
