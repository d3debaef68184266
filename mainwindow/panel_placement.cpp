#include "mainwindow/panel_placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/control.h"

namespace pixblock {

namespace {

// The nearest position at which the panel's far edge is still a 32-bit
// coordinate: clamping the position alone would let that edge saturate and
// the panel lose its width or height at the far right or bottom.
int KeepExtentRepresentable(std::int64_t position, int extent) {
  const std::int64_t farthest = std::int64_t{INT32_MAX} - std::max(extent, 0);
  return static_cast<int>(std::clamp<std::int64_t>(position, INT32_MIN, farthest));
}

}  // namespace

void AnchorPanel(TControl& panel, int clientWidth, int clientHeight) {
  panel.Left = KeepExtentRepresentable(std::int64_t{clientWidth} - panel.Width - 3, panel.Width);
  panel.Top = KeepExtentRepresentable(std::int64_t{clientHeight} - panel.Height - 3, panel.Height);
}

PanelGrab GrabPanel(int X, int Y) { return PanelGrab{.MovingPanel = true, .GrabX = X, .GrabY = Y}; }

void DragPanel(TControl& panel, const PanelGrab& grab, int X, int Y) {
  if (!grab.MovingPanel) return;
  const std::int64_t dx = std::int64_t{X} - grab.GrabX, dy = std::int64_t{Y} - grab.GrabY;
  panel.Left = KeepExtentRepresentable(panel.Left + dx, panel.Width);
  panel.Top = KeepExtentRepresentable(panel.Top + dy, panel.Height);
}

PanelGrab DropPanel(PanelGrab grab) {
  grab.MovingPanel = false;
  return grab;
}

}  // namespace pixblock
