// --output-dir: each file converted to DIR/NAME.png in a process of its
// own, so that one file's crash or time limit cannot stop the others.
#pragma once

#include <string>

#include "render/options.h"

namespace pixblock::render {

// NAME: the file's name without its folder and its last extension.
std::string BatchOutputName(const std::string& file);

// Returns 0 when every file was converted, 1 otherwise; each failure is
// reported on its own line by the process that converted it.
int ConvertEach(const Options& options);

}  // namespace pixblock::render
