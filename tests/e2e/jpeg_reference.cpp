// See jpeg_reference.h.
#include "jpeg_reference.h"

#include <stdexcept>

#include "child_process.h"
#include "picture_files.h"

namespace pixblock::e2e {

test::Picture DecodeJpegReference(const std::string& path) {
  ToolResult result = RunTool({"djpeg", "-dct", "float", "-ppm", path}, ClientEnvironment(""));
  if (result.exitCode != 0) throw std::runtime_error("djpeg failed on " + path + ": " + result.err);
  return test::DecodeNetpbm(result.out);
}

}  // namespace pixblock::e2e
