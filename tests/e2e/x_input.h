// Mouse and keyboard input through the X server (xdotool, which uses the
// XTest extension), in screen coordinates. Keys go to the window that has
// the input focus; see XWindows::Focus.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace pixblock::e2e {

class XInput {
 public:
  explicit XInput(std::vector<std::string> environment) : environment_(std::move(environment)) {}

  void Click(int x, int y) const;  // left button
  // Left press at `from`, moves through each point of `path`, release at
  // its last point: one xdotool call, so the events reach the server in
  // this order. A window manager's frame takes no notice of moves that come
  // in the same instant as the press: give those a pause between steps.
  void Drag(int fromX, int fromY, const std::vector<std::pair<int, int>>& path,
            std::chrono::milliseconds pause = std::chrono::milliseconds(0)) const;
  void Key(const std::string& keys) const;  // e.g. "ctrl+a", "Return"
  void Type(const std::string& text) const;

 private:
  void Run(std::vector<std::string> arguments) const;

  std::vector<std::string> environment_;
};

}  // namespace pixblock::e2e
