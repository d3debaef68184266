// Encodes a rendered picture as an 8-bit PNG: RGBA when it carries
// transparency, RGB otherwise.
#pragma once

#include <cstdio>

#include "platform/imaging/picture_render.h"

namespace pixblock::render {

// False when writing failed (the stream's error says why).
bool EncodePng(const RenderedPicture& picture, std::FILE* out);

}  // namespace pixblock::render
