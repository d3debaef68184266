// The largest raster picture any decoder accepts: 2^26 pixels (256 MiB at
// 4 bytes a pixel), far above any screen and room for a 60-megapixel
// photograph, and no side over 65536. Decoders check declared sizes against
// it before allocating anything. Metafiles have their own side limit below.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pixblock {

inline constexpr std::size_t MaxPicturePixels = std::size_t{1} << 26;
inline constexpr int MaxPictureSide = 1 << 16;

// A metafile plays straight into the window, so its natural size allocates
// nothing and is not held to the limits above (a 3 x 4 m poster is 190
// megapixels). A side only has to stay far inside int, so that the
// picture's rectangle added to where it is drawn cannot overflow, and inside
// the 2^23 pixels that Qt's rasteriser takes without clipping first: 2^20
// pixels, 277 m at 96 dpi.
inline constexpr int MaxMetafileSide = 1 << 20;

// For declared sizes that are not negative.
constexpr bool ExceedsPictureLimits(std::uint64_t width, std::uint64_t height) {
  return width > static_cast<std::uint64_t>(MaxPictureSide) || height > static_cast<std::uint64_t>(MaxPictureSide) ||
         width * height > MaxPicturePixels;
}

}  // namespace pixblock
