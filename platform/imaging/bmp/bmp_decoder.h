// Decoder of the published BMP/DIB format into RasterImage: every header
// version from OS/2 1.x to V5; 1, 2, 4, 8, 16, 24 and 32 bits a pixel;
// uncompressed, bit fields, RLE8, RLE4 and OS/2 RLE24. Not supported:
// embedded JPEG/PNG, OS/2 Huffman, 64-bit pixels, OS/2 bitmap arrays.
// Colour profiles are ignored. A bitmap is opaque: its alpha bits, if any,
// are dropped (icons read them through DecodeIconDib).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/raster_image.h"

namespace pixblock {

// A whole .bmp file (14-byte file header, then a DIB). Throws EReadError
// (file or info header or colour table cut short), EInvalidGraphic (not
// "BM", bad data) or EOutOfResources (too large to create). The caller
// handles the zero-length file, which is an empty picture; here it is a
// read error.
RasterImage DecodeBmp(std::span<const std::uint8_t> file);

// A DIB without file header: an info header, colour table and pixels, as
// found in metafile records. pixelsOffset, when non-zero, is where the pixel
// data starts relative to the DIB's first byte; otherwise it follows the
// colour table. Throws as DecodeBmp.
RasterImage DecodeDib(std::span<const std::uint8_t> dib, std::size_t pixelsOffset = 0);

// An icon entry's DIB: its header declares twice the picture's height, and
// the colour (XOR) pixels are followed by a 1-bit AND mask.
struct IconBitmap {
  RasterImage image;  // the colour pixels; image.alpha stays empty
  // One byte a pixel, top row first, when the DIB has an alpha channel
  // (32 bits a pixel); empty otherwise.
  std::vector<std::uint8_t> alphaChannel;
  // One byte a pixel, top row first: 1 where the AND mask marks the pixel
  // transparent. Mask rows that the data leaves out (a cut-short file, or
  // run-length pixels, which have no defined mask position) are 0: opaque.
  std::vector<std::uint8_t> andMask;
};

// Throws as DecodeBmp; the icon decoder turns those into its own message.
IconBitmap DecodeIconDib(std::span<const std::uint8_t> dib);

}  // namespace pixblock
