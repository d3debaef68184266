// Unpacks one stored row of an uncompressed DIB into 0xFFRRGGBB pixels:
// indexed (1, 2, 4, 8 bits), 24-bit BGR, and 16/32-bit pixels described by
// channel masks. Fields narrower or wider than 8 bits are scaled to the
// full 0..255 range (so 5-bit white is 255, not 248).
#pragma once

#include <cstdint>

#include "platform/imaging/bmp/dib_header.h"

namespace pixblock::dib {

class RowUnpacker {
 public:
  explicit RowUnpacker(const DibHeader& header);

  // source holds one stored row; out receives width pixels. alphaOut, when
  // not null and the header has an alpha channel, receives width bytes.
  void Unpack(const std::uint8_t* source, std::uint32_t* out, std::uint8_t* alphaOut) const;

 private:
  struct Channel {
    ChannelMask mask;
    std::uint8_t lookup[256] = {};  // scaled value for fields of up to 8 bits
    std::uint8_t Scale(std::uint32_t pixel) const;
  };
  static Channel MakeChannel(const ChannelMask& mask);

  void UnpackIndexed(const std::uint8_t* source, std::uint32_t* out) const;
  void UnpackMasked(const std::uint8_t* source, std::uint32_t* out, std::uint8_t* alphaOut) const;

  const DibHeader& header_;
  int width_;
  Channel red_, green_, blue_, alpha_;
};

}  // namespace pixblock::dib
