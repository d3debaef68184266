// Converting one picture file to one PNG, under the program's own limits.
#pragma once

#include <string>

#include "render/options.h"

namespace pixblock::render {

// The fontconfig file installed beside the program, for the offscreen GUI
// where the system has none.
std::string FallbackFontConfig();

enum class Outcome {
  Written,
  Failed,
  // Failed in a way that may leave the process unfit for another file: its
  // memory ran out.
  FailedUnsound,
};

// Whether the process converts only this file or file after file.
enum class Conversions { One, Many };

// Sets the limits for `file`, loads it as the window loads a picture, draws
// it at the size asked for and writes `output`. Needs the offscreen GUI
// started. Reports a failure as "pixblock-render: FILE: MESSAGE" on
// standard error.
Outcome ConvertUnderLimits(const Options& options, const std::string& file, const std::string& output,
                           Conversions conversions);

// Starts the offscreen GUI and converts options.inputs[0] to
// options.output.
int ConvertOne(const Options& options, const char* programPath);

}  // namespace pixblock::render
