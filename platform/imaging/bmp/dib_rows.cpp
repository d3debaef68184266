#include "platform/imaging/bmp/dib_rows.h"

namespace pixblock::dib {

RowUnpacker::Channel RowUnpacker::MakeChannel(const ChannelMask& mask) {
  Channel c;
  c.mask = mask;
  if (mask.bits > 0 && mask.bits <= 8) {
    const std::uint32_t max = (1u << mask.bits) - 1;
    for (std::uint32_t v = 0; v <= max; ++v) c.lookup[v] = static_cast<std::uint8_t>((v * 255 + max / 2) / max);
  }
  return c;
}

std::uint8_t RowUnpacker::Channel::Scale(std::uint32_t pixel) const {
  const std::uint32_t field = (pixel & mask.mask) >> mask.shift;
  if (mask.bits <= 8) return lookup[field];
  const std::uint64_t max = (std::uint64_t{1} << mask.bits) - 1;
  return static_cast<std::uint8_t>((field * std::uint64_t{255} + max / 2) / max);
}

RowUnpacker::RowUnpacker(const DibHeader& header)
    : header_(header),
      width_(static_cast<int>(header.width)),
      red_(MakeChannel(header.red)),
      green_(MakeChannel(header.green)),
      blue_(MakeChannel(header.blue)),
      alpha_(MakeChannel(header.alpha)) {}

void RowUnpacker::Unpack(const std::uint8_t* source, std::uint32_t* out, std::uint8_t* alphaOut) const {
  if (header_.biBitCount <= 8) {
    UnpackIndexed(source, out);
  } else if (header_.biBitCount == 24) {
    for (int x = 0; x < width_; ++x, source += 3) {
      out[x] = 0xFF000000u | (std::uint32_t{source[2]} << 16) | (std::uint32_t{source[1]} << 8) | source[0];
    }
  } else {
    UnpackMasked(source, out, alphaOut);
  }
}

void RowUnpacker::UnpackIndexed(const std::uint8_t* source, std::uint32_t* out) const {
  const int bits = header_.biBitCount;
  const std::uint32_t* table = header_.colorTable.data();
  if (bits == 8) {
    for (int x = 0; x < width_; ++x) out[x] = table[source[x]];
    return;
  }
  // Pixels are packed from the most significant bits of each byte.
  const int perByte = 8 / bits;
  const unsigned valueMask = (1u << bits) - 1;
  for (int x = 0; x < width_; ++x) {
    const int slot = x % perByte;
    const unsigned value = (source[x / perByte] >> (8 - bits * (slot + 1))) & valueMask;
    out[x] = table[value];
  }
}

void RowUnpacker::UnpackMasked(const std::uint8_t* source, std::uint32_t* out, std::uint8_t* alphaOut) const {
  const bool wide = header_.biBitCount == 32;
  const bool withAlpha = alphaOut != nullptr && alpha_.mask.mask != 0;
  for (int x = 0; x < width_; ++x) {
    std::uint32_t pixel;
    if (wide) {
      pixel = std::uint32_t{source[0]} | (std::uint32_t{source[1]} << 8) | (std::uint32_t{source[2]} << 16) |
              (std::uint32_t{source[3]} << 24);
      source += 4;
    } else {
      pixel = std::uint32_t{source[0]} | (std::uint32_t{source[1]} << 8);
      source += 2;
    }
    out[x] = 0xFF000000u | (std::uint32_t{red_.Scale(pixel)} << 16) | (std::uint32_t{green_.Scale(pixel)} << 8) |
             blue_.Scale(pixel);
    if (withAlpha) alphaOut[x] = alpha_.Scale(pixel);
  }
}

}  // namespace pixblock::dib
