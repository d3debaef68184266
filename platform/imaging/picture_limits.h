// The largest picture any decoder accepts: 2^26 pixels (256 MiB at 4 bytes a
// pixel), far above any screen and room for a 60-megapixel photograph, and
// no side over 65536. Decoders check declared sizes against it before
// allocating anything.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pixblock {

inline constexpr std::size_t MaxPicturePixels = std::size_t{1} << 26;
inline constexpr int MaxPictureSide = 1 << 16;

// For declared sizes that are not negative.
constexpr bool ExceedsPictureLimits(std::uint64_t width, std::uint64_t height) {
  return width > static_cast<std::uint64_t>(MaxPictureSide) || height > static_cast<std::uint64_t>(MaxPictureSide) ||
         width * height > MaxPicturePixels;
}

}  // namespace pixblock
