// The "Functions" panel: anchored 3 pixels from the client area's
// bottom-right corner on every size change, and dragged by its face.
#pragma once

class TControl;

namespace pixblock {

// The panel drag as the window keeps it between events: whether one is
// under way, and where on the panel's face it was grabbed.
struct PanelGrab {
  bool MovingPanel = false;
  int GrabX = 0;
  int GrabY = 0;
  friend bool operator==(const PanelGrab&, const PanelGrab&) = default;
};

// No lower bound: a small client area puts the panel past its left or top edge.
void AnchorPanel(TControl& panel, int clientWidth, int clientHeight);

// Mouse down on the panel's face, at (X, Y) in panel coordinates.
PanelGrab GrabPanel(int X, int Y);
// Mouse move over the panel: moves it by the pointer's offset from the grab
// point, which leaves the pointer at the grab point again.
void DragPanel(TControl& panel, const PanelGrab& grab, int X, int Y);
// Mouse up on the panel.
PanelGrab DropPanel(PanelGrab grab);

}  // namespace pixblock
