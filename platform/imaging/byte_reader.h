// Little-endian field reads from a bounded byte span, for every decoder of
// a little-endian format. Callers check the span's length before reading;
// the reads themselves are unchecked so they stay cheap inside header
// parsers that have already done that check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pixblock {

inline std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
         (std::uint32_t{bytes[at + 3]} << 24);
}

inline std::int32_t ReadS32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int32_t>(ReadU32(bytes, at));
}

}  // namespace pixblock
