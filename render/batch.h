// --output-dir: each file converted to DIR/NAME.png. Qt, fontconfig and the
// common faces start once, in this process; the files are then converted,
// one after another, in a process forked from it (render/worker.h), each
// under its own limits, so that one file's crash, hang or appetite for
// memory cannot stop the others.
#pragma once

#include <string>

#include "render/options.h"

namespace pixblock::render {

// NAME: the file's name without its folder and its last extension.
std::string BatchOutputName(const std::string& file);

// Returns 0 when every file was converted, 1 otherwise; each failure is
// reported on its own line, in the order of the files.
int ConvertEach(const Options& options, const char* programPath);

}  // namespace pixblock::render
