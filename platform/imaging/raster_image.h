// Decoded pixels in the window buffer's own form, so drawing is a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imaging/picture_limits.h"

namespace pixblock {

struct RasterImage {
  int width = 0;
  int height = 0;
  // width * height pixels, top row first, each 0xFFRRGGBB.
  std::vector<std::uint32_t> pixels;
  // Empty for an opaque picture; otherwise one byte a pixel, 0 fully
  // transparent (leaves the window as it was) to 255 opaque.
  std::vector<std::uint8_t> alpha;

  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace pixblock
