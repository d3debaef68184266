// The command line of pixblock-render, read into what to do. Pure: it opens
// nothing, so every rule of the syntax is tested on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "render/sizing.h"

namespace pixblock::render {

enum class Action { Convert, Batch, Help, Version };

struct Options {
  Action action = Action::Convert;
  SizeRequest size;
  std::optional<TColor> background;
  double timeoutSeconds = 5;
  std::optional<double> cpuSeconds;  // by default the wall-clock timeout
  long memoryMiB = 1024;
  std::string outputDir;            // Batch
  std::vector<std::string> inputs;  // one for Convert
  std::string output;               // Convert; "-" is standard output
};

struct ParseResult {
  Options options;
  std::string error;  // a usage error when not empty
};

ParseResult ParseArguments(const std::vector<std::string>& arguments);

// "#rrggbb" as a colour; nullopt for anything else.
std::optional<TColor> ParseColour(const std::string& text);

}  // namespace pixblock::render
