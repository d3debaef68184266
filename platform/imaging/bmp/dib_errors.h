// The errors only a bitmap decoder raises, each with its text from the one
// message table, so no decoder composes a user-visible text itself; the
// size limits' out-of-memory error is in decoder_errors.h.
#pragma once

namespace pixblock::dib {

// The data ended inside the info header or the colour table.
[[noreturn]] void ThrowReadError();
// Anything else wrong with the bitmap data.
[[noreturn]] void ThrowInvalidBitmap();

}  // namespace pixblock::dib
