// Test-only reading and writing of binary PGM (P5) and PPM (P6) files with
// 8-bit samples, the form of the reference decodes; pixels as 0xFFRRGGBB.
#pragma once

#include <optional>
#include <string>

#include "platform/imaging/raster_image.h"

namespace pixblock::test {

// Empty when the file is missing or not an 8-bit P5/P6.
std::optional<RasterImage> read_netpbm(const std::string& path);

// Writes image as P6, ignoring the top byte of each pixel.
bool write_ppm(const std::string& path, const RasterImage& image);

}  // namespace pixblock::test
