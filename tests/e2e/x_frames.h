// What a window manager does with a top-level window, read and asked for
// through Xlib the way a taskbar or pager does: the frame it put around the
// window, whether it is minimised or maximised, and requests to change that.
// Also the window's own place, which xdotool misreports under a reparenting
// window manager (it counts the frame twice).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "x_windows.h"

struct _XDisplay;

namespace pixblock::e2e {

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class XFrames {
 public:
  // Connects to the X server named by DISPLAY in `environment`.
  explicit XFrames(const std::vector<std::string>& environment);
  ~XFrames();
  XFrames(const XFrames&) = delete;
  XFrames& operator=(const XFrames&) = delete;

  // A window manager runs and has taken over the windows already there.
  bool ManagerRunning() const;
  // The window's own place on the screen and its size.
  WindowGeometry Client(WindowId window) const;
  // The window with the frame the manager drew around it.
  WindowGeometry Frame(WindowId window) const;
  FrameExtents Extents(WindowId window) const;
  bool Minimised(WindowId window) const;
  bool Maximised(WindowId window) const;
  // Managed top-level windows from the bottom of the stack to the top.
  std::vector<WindowId> Stacking() const;

  void RequestMaximised(WindowId window, bool maximised) const;
  // As the frame's minimise button does.
  void RequestMinimise(WindowId window) const;
  // As a click on the window's taskbar entry: raises it and restores it
  // when minimised.
  void RequestActivate(WindowId window) const;

 private:
  std::vector<long> CardinalProperty(WindowId window, const char* name) const;
  void SendToRoot(WindowId window, const char* message, std::vector<long> data) const;

  _XDisplay* display_ = nullptr;
};

}  // namespace pixblock::e2e
