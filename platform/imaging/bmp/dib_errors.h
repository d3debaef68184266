// The errors a bitmap decoder raises, each with its text from the one
// message table, so no decoder composes a user-visible text itself.
#pragma once

#include <cstdint>

namespace pixblock::dib {

// The data ended inside the info header or the colour table.
[[noreturn]] void ThrowReadError();
// Anything else wrong with the bitmap data.
[[noreturn]] void ThrowInvalidBitmap();
// Throws the system's out-of-memory error when a picture of this size
// would exceed MaxPictureSide or MaxPicturePixels. Called on declared sizes,
// before anything is allocated; width and height are positive.
void RefuseOversized(std::int64_t width, std::int64_t height);

}  // namespace pixblock::dib
