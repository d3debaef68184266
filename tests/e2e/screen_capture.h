// The pixels the X server shows, read back from the root window with
// ImageMagick's import (-depth 8, or the PPM comes out 16-bit).
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace pixblock::e2e {

test::Picture CaptureScreen(const std::vector<std::string>& environment);

}  // namespace pixblock::e2e
