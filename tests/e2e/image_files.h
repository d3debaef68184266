// Pictures on disk, through the command-line tools: the reference decodes
// that the program's pixels are held to (djpeg for JPEG, ImageMagick's
// convert for PNG), and PNG files written for a look when a test fails.
#pragma once

#include <string>

#include "image.h"

namespace pixblock::e2e {

// djpeg with the floating-point inverse transform (block smoothing is on by
// default), as the program decodes JPEG.
Image DecodeJpegReference(const std::string& path);
// Any file convert reads, as 8-bit RGB.
Image DecodeWithConvert(const std::string& path);
// Writes image as a PNG; throws when that fails.
void SavePng(const Image& image, const std::string& path);

}  // namespace pixblock::e2e
