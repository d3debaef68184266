// The errors that more than one decoder raises, each with its text from the
// one message table: the system's out-of-memory error for a picture too
// large to create, and the invalid-icon error of icons and their PNG
// entries. A format's other errors stay with its decoder.
#pragma once

#include <cstdint>

namespace pixblock {

// The system's out-of-memory error, as creating a picture that large would
// raise it.
[[noreturn]] void ThrowOutOfMemory();
// Throws the out-of-memory error when a picture of this size is over the
// picture limits. Called on declared sizes, before anything is allocated;
// width and height are positive.
void RefuseOversized(std::int64_t width, std::int64_t height);
// Anything wrong with an icon file or one of its entries.
[[noreturn]] void ThrowInvalidIcon();

}  // namespace pixblock
