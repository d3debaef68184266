// Reads and checks a DIB's info header, bit-field masks and colour table.
// Known headers: OS/2 1.x core (12 bytes), OS/2 2.x (16 or 64), Windows
// info (40) and its versions V2 (52), V3 (56), V4 (108), V5 (124). Colour
// space, gamma and ICC profile fields are read past, not applied; JPEG, PNG
// and OS/2 Huffman compression are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixblock::dib {

enum class Compression { Rgb, Rle8, Rle4, Rle24, Bitfields };

// One colour channel inside a 16- or 32-bit pixel.
struct ChannelMask {
  std::uint32_t mask = 0;
  int shift = 0;  // position of the lowest set bit
  int bits = 0;   // number of set bits (contiguous)
};

// A colour-table entry the file does not supply.
inline constexpr std::uint32_t MissingColor = 0x00000000u;

struct DibHeader {
  std::uint32_t biSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows of the picture, always positive
  bool topDown = false;
  int biBitCount = 0;
  Compression compression = Compression::Rgb;
  ChannelMask red, green, blue, alpha;  // alpha.mask 0: none
  // 0xFFRRGGBB; for 1..8 bits a pixel always 2^biBitCount entries, so every
  // index a pixel can hold can be looked up. Entries the file leaves out are
  // MissingColor, which no decoded pixel can equal (its top byte is 0), so a
  // pixel that used one is found after decoding and the bitmap refused.
  std::vector<std::uint32_t> colorTable;
  std::size_t colorsGiven = 0;    // entries the file supplies
  std::uint32_t biSizeImage = 0;  // 0 when the header has no such field
  std::size_t pixelsOffset = 0;   // from the DIB's first byte
};

struct DibLayoutOptions {
  // Where the pixels start, from the DIB's first byte (a file's bfOffBits
  // less the file header); 0: right after the colour table.
  std::size_t pixelsOffset = 0;
  // Icon entries declare the height of colour image and mask together.
  bool heightIncludesMask = false;
};

// Throws EReadError when the header or colour table is cut short,
// EInvalidGraphic for bad fields, EOutOfResources for a picture too large.
DibHeader ReadDibHeader(std::span<const std::uint8_t> dib, const DibLayoutOptions& options);

// Bytes in one stored row of an uncompressed bitmap (rows end on 4 bytes).
inline std::uint64_t RowStride(std::int64_t width, int bitCount) {
  return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

}  // namespace pixblock::dib
