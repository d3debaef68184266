// Decoder of the published ICO/CUR format into RasterImage with alpha. The
// icon shown is one entry: of those that decode, the largest by the size its
// own image data declares, the deepest of equal size, the first of a tie.
// A row whose data lies outside the file or does not decode is passed over,
// as one garbled row does not spoil the others. Entries are DIBs
// (1, 4, 8, 24 or 32 bits, with AND mask) or PNG images. The inverting
// part of a classic icon (AND 1 over non-black colour) is drawn as plain
// transparency, and a cursor's hot spot is not kept.
#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/raster_image.h"

namespace pixblock {

// Throws EReadError for a file shorter than its 6-byte header,
// EInvalidGraphic (InvalidIcon) for a bad directory or when no entry
// decodes, or, when none decodes and the best by declared size is too large
// to create, the system's out-of-memory EOutOfResources, as bitmaps do.
// Pixels are straight (not premultiplied) colour; alpha is always filled.
RasterImage DecodeIco(std::span<const std::uint8_t> file);

}  // namespace pixblock
