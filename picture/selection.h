// The rubber-band selection: an outline drawn with the inverting pen, so
// drawing it again removes it and no pixels need saving.
#pragma once

class TCanvas;

namespace pixblock {

// The selection as the window keeps it between events: its corners, which
// are not kept in order, and whether a drag is under way. Each step takes
// the selection as it is and returns it as the step leaves it.
struct Selection {
  int StartX = 0;
  int StartY = 0;
  int EndX = 0;
  int EndY = 0;
  bool Tracking = false;
  friend bool operator==(const Selection&, const Selection&) = default;
};

// Mouse down: anchors both corners at (X, Y) and draws the empty outline.
Selection StartSelection(TCanvas& canvas, int X, int Y);
// Mouse move while tracking: removes the old outline, draws the new one.
Selection FollowPointer(TCanvas& canvas, Selection selection, int X, int Y);
// Mouse up: the drag ends; the outline stays.
Selection FinishSelection(TCanvas& canvas, Selection selection);
// "Clear Rectangle": draws the outline once more, which toggles it.
void ToggleOutline(TCanvas& canvas, const Selection& selection);

}  // namespace pixblock
