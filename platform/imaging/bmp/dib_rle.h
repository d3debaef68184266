// Decodes run-length encoded DIB pixels: RLE8, RLE4 and the OS/2 RLE24.
// Runs and deltas that reach past a row's right edge are clipped to it (the
// usual writers encode odd widths one pixel wider). Runs above the top row,
// deltas beyond it and absolute runs cut short are bad data; a stream that
// ends without its end-of-bitmap code simply stops there.
#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/bmp/dib_header.h"

namespace pixblock::dib {

// pixels: width * height, top row first, already filled with the colour of
// pixels the stream skips. Throws EInvalidGraphic for bad run-length data.
// Returns whether the stream ended with its end-of-bitmap code: one that
// runs out instead may have been cut short, which only the file can tell.
bool DecodeRle(std::span<const std::uint8_t> data, const DibHeader& header, std::uint32_t* pixels);

}  // namespace pixblock::dib
