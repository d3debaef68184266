// Decoder of the published BMP/DIB format into RasterImage.
#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/raster_image.h"

namespace pixblock {

// A whole .bmp file (14-byte file header, then a DIB). Throws EReadError
// (file header or colour table cut short), EInvalidGraphic (not "BM", bad
// data) or EOutOfResources (too large to create). The caller handles the
// zero-length file, which is an empty picture.
RasterImage decode_bmp(std::span<const std::uint8_t> file);

// A DIB without file header: an info header, colour table and pixels, as
// found in icon entries and metafile records. pixelsOffset, when non-zero,
// is where the pixel data starts relative to the DIB's first byte;
// otherwise it follows the colour table.
RasterImage decode_dib(std::span<const std::uint8_t> dib, std::size_t pixelsOffset = 0);

}  // namespace pixblock
