// PNG-compressed icon entries, read with libpng into 8-bit RGBA whatever
// the PNG's own colour type and depth.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/imaging/raster_image.h"

namespace pixblock::icon {

bool IsPng(std::span<const std::uint8_t> data);

struct PngSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  int bitsPerPixel = 0;  // bit depth times channels, as the file stores it
};

// Reads the size from the IHDR chunk without decoding; nothing when the
// header is missing or malformed.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> data);

// Decodes the whole PNG; throws InvalidIcon for bad data and the system's
// out-of-memory error for a declared size over the picture limits.
RasterImage DecodePng(std::span<const std::uint8_t> data);

}  // namespace pixblock::icon
