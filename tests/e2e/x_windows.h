// Top-level windows on a test's X server, through xdotool: finding them,
// their geometry (through Xlib), name and the input focus, resizing and
// focusing them, and asking one to close as its close box would. Nothing
// here goes through a window manager; see XFrames for that.
#pragma once

#include <string>
#include <vector>

namespace pixblock::e2e {

using WindowId = unsigned long;

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

class XWindows {
 public:
  explicit XWindows(std::vector<std::string> environment) : environment_(std::move(environment)) {}

  // Mapped windows whose name matches the regular expression; no waiting.
  std::vector<WindowId> VisibleByName(const std::string& nameRegex) const;
  // Every mapped window, popups included.
  std::vector<WindowId> Visible() const;
  WindowGeometry Geometry(WindowId window) const;
  std::string Name(WindowId window) const;
  WindowId Focused() const;

  void Resize(WindowId window, int width, int height) const;
  // Gives the window the input focus and waits until the server says so.
  void Focus(WindowId window) const;
  // Sends WM_DELETE_WINDOW, as a window manager does for a click on the
  // close box; throws when the window does not take part in that protocol.
  void RequestClose(WindowId window) const;

 private:
  std::string Run(const std::vector<std::string>& argv, bool emptyIsFine = false) const;
  std::vector<WindowId> Search(const std::vector<std::string>& arguments) const;

  std::vector<std::string> environment_;
};

}  // namespace pixblock::e2e
