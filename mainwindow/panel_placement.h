// The "Functions" panel: anchored 3 pixels from the client area's
// bottom-right corner on every size change, and dragged by its face.
#pragma once

class TControl;

namespace pixblock {

// No lower bound: a small client area puts the panel past its left or top edge.
void AnchorPanel(TControl& panel, int clientWidth, int clientHeight);

// Mouse down on the panel's face, at (X, Y) in panel coordinates.
void GrabPanel(bool& MovingPanel, int& GrabX, int& GrabY, int X, int Y);
// Mouse move over the panel: moves it by the pointer's offset from the grab
// point, which leaves the pointer at the grab point again.
void DragPanel(TControl& panel, bool MovingPanel, int GrabX, int GrabY, int X, int Y);
// Mouse up on the panel.
void DropPanel(bool& MovingPanel);

}  // namespace pixblock
