#include "mainwindow/panel_placement.h"

#include <cstdint>

#include "picture/coordinates.h"
#include "platform/controls/control.h"

namespace pixblock {

void AnchorPanel(TControl& panel, int clientWidth, int clientHeight) {
  panel.Left = ClampToInt(std::int64_t{clientWidth} - panel.Width - 3);
  panel.Top = ClampToInt(std::int64_t{clientHeight} - panel.Height - 3);
}

void GrabPanel(bool& MovingPanel, int& GrabX, int& GrabY, int X, int Y) {
  MovingPanel = true;
  GrabX = X;
  GrabY = Y;
}

void DragPanel(TControl& panel, bool MovingPanel, int GrabX, int GrabY, int X, int Y) {
  if (!MovingPanel) return;
  const std::int64_t dx = std::int64_t{X} - GrabX, dy = std::int64_t{Y} - GrabY;
  panel.Left = ClampToInt(panel.Left + dx);
  panel.Top = ClampToInt(panel.Top + dy);
}

void DropPanel(bool& MovingPanel) { MovingPanel = false; }

}  // namespace pixblock
