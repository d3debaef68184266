// Writing the PNG where it was asked for, never leaving a partial one: a
// temporary file in the output's folder, synced and, only once it is
// complete, renamed into place, or copied into the output where that exists
// already (its maker may be holding it open), and removed on every failure.
// "-" is standard output, written directly.
#pragma once

#include <string>

#include "platform/imaging/picture_render.h"

namespace pixblock::render {

// Throws std::runtime_error with the reason when the file cannot be written.
void WriteOutput(const RenderedPicture& picture, const std::string& path);

// Removes the temporary files a conversion writing path left behind when it
// was killed before it could remove them itself.
void RemoveTemporaries(const std::string& path);

}  // namespace pixblock::render
