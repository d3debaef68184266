#include "platform/imaging/bmp/dib_rows.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pixblock::dib {

namespace {

// A 24-bit row, stored blue, green, red a pixel, into 0xFFRRGGBB pixels.
void UnpackBgrBytes(const std::uint8_t* source, std::uint32_t* out, int from, int width) {
  for (int x = from; x < width; ++x) {
    const std::uint8_t* at = source + 3 * static_cast<std::size_t>(x);
    out[x] = 0xFF000000u | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[1]} << 8) | at[0];
  }
}

#if defined(__x86_64__)
// Four pixels a step: a 16-byte load, a byte shuffle that spreads each
// pixel's three bytes over four, and the opaque top byte set. A load reads
// 16 bytes from a pixel's first, so the vector steps stop where fewer than 16
// bytes of the row remain (6 pixels), never reading past the row; the rest
// goes a byte at a time.
[[gnu::target("ssse3")]] void UnpackBgrShuffled(const std::uint8_t* source, std::uint32_t* out, int width) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 6 <= width; x += 4) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 3 * static_cast<std::size_t>(x)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(bytes, spread), opaque));
  }
  UnpackBgrBytes(source, out, x, width);
}

bool HasShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

void UnpackBgr(const std::uint8_t* source, std::uint32_t* out, int width) {
#if defined(__x86_64__)
  if (HasShuffle()) return UnpackBgrShuffled(source, out, width);
#endif
  UnpackBgrBytes(source, out, 0, width);
}

}  // namespace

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
    UnpackBgr(source, out, width_);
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
