// The WMF's own device-dependent bitmap (Bitmap16), as BitBlt and
// StretchBlt records embed it: rows top-down, each WidthBytes long. A
// device-dependent bitmap can only be blitted from a device it fits, so
// monochrome bitmaps and 32-bit ones (our surface's own form) are read;
// other depths have no such device here and are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/color.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::metafile {

struct Bitmap16Header {
  int width = 0;
  int height = 0;
  int widthBytes = 0;
  int bitsPixel = 0;
};

// The header when it is one we read and the bits it declares are there.
std::optional<Bitmap16Header> ReadBitmap16Header(std::span<const std::uint8_t> bitmap);

// Monochrome bits 0 take zeroColor, bits 1 oneColor, as GDI converts a
// monochrome source for a colour destination (text and background colour).
RasterImage DecodeBitmap16(std::span<const std::uint8_t> bitmap, const Bitmap16Header& header, TColor zeroColor,
                           TColor oneColor);

}  // namespace pixblock::metafile
