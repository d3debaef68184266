// The reference decode that the program's JPEG pixels are held to: djpeg,
// the command-line decoder of the same libjpeg.
#pragma once

#include <string>

#include "picture.h"

namespace pixblock::e2e {

// djpeg with the floating-point inverse transform (block smoothing is on by
// default), as the program decodes JPEG.
test::Picture DecodeJpegReference(const std::string& path);

}  // namespace pixblock::e2e
