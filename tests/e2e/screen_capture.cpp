// See screen_capture.h.
#include "screen_capture.h"

#include <stdexcept>

#include "child_process.h"
#include "picture_files.h"

namespace pixblock::e2e {

using test::Picture;

// Runs import on the root window of the display the environment names and decodes its PPM output;
// a nonzero exit throws with import's stderr.
Picture CaptureScreen(const std::vector<std::string>& environment) {
  ToolResult result = RunTool({"import", "-window", "root", "-depth", "8", "ppm:-"}, environment);
  if (result.exitCode != 0) throw std::runtime_error("import failed: " + result.err);
  return test::DecodeNetpbm(result.out);
}

}  // namespace pixblock::e2e
