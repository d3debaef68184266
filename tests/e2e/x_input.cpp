// See x_input.h.
#include "x_input.h"

#include <stdexcept>

#include "child_process.h"

namespace pixblock::e2e {

// Puts the tool name first and throws with the subcommand, arguments[1], and the tool's error
// output when it exits non-zero.
void XInput::Run(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "xdotool");
  ToolResult result = RunTool(arguments, environment_);
  if (result.exitCode != 0) throw std::runtime_error("xdotool " + arguments[1] + " failed: " + result.err);
}

void XInput::Click(int x, int y) const { Run({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

void XInput::Drag(int fromX, int fromY, const std::vector<std::pair<int, int>>& path,
                  std::chrono::milliseconds pause) const {
  std::vector<std::string> arguments{"mousemove", std::to_string(fromX), std::to_string(fromY)};
  const auto step = [&](std::initializer_list<std::string> words) {
    // With a pause, each step is preceded by an xdotool sleep given in seconds, so 50 ms becomes
    // "sleep 0.050000".
    if (pause.count() > 0) arguments.insert(arguments.end(), {"sleep", std::to_string(pause.count() / 1000.0)});
    arguments.insert(arguments.end(), words);
  };
  step({"mousedown", "1"});
  // Moves through each point in turn, so the release lands on the last point, or at the start when
  // path is empty.
  for (auto [x, y] : path) step({"mousemove", std::to_string(x), std::to_string(y)});
  step({"mouseup", "1"});
  Run(arguments);
}

// --clearmodifiers keeps modifier keys that are held at the time from changing the keys sent.
void XInput::Key(const std::string& keys) const { Run({"key", "--clearmodifiers", keys}); }

void XInput::Type(const std::string& text) const { Run({"type", text}); }

}  // namespace pixblock::e2e
