// Converting one picture file to one PNG, under the program's own limits.
#pragma once

#include "render/options.h"

namespace pixblock::render {

// Loads options.inputs[0] as the window loads a picture, draws it at the
// size asked for and writes options.output. Reports a failure as
// "pixblock-render: FILE: MESSAGE" on standard error; returns the exit code.
int ConvertOne(const Options& options, const char* programPath);

}  // namespace pixblock::render
