// See clipboard.h.
#include "clipboard.h"

#include "child_process.h"

namespace pixblock::e2e {

std::optional<std::string> ReadClipboard(const std::vector<std::string>& environment) {
  ToolResult result = RunTool({"xclip", "-out", "-selection", "clipboard"}, environment);
  if (result.exitCode != 0) return std::nullopt;
  return result.out;
}

}  // namespace pixblock::e2e
