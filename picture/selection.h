// The rubber-band selection: an outline drawn with the inverting pen, so
// drawing it again removes it and no pixels need saving.
#pragma once

class TCanvas;

namespace pixblock {

// The selection's corners, kept by the window between events. They are
// not kept in order.
struct Corners {
  int& StartX;
  int& StartY;
  int& EndX;
  int& EndY;
};

// Mouse down: anchors both corners at (X, Y) and draws the empty outline.
void StartSelection(TCanvas& canvas, Corners corners, bool& Tracking, int X, int Y);
// Mouse move while tracking: removes the old outline, draws the new one.
void FollowPointer(TCanvas& canvas, Corners corners, bool Tracking, int X, int Y);
// Mouse up: the drag ends; the outline stays.
void FinishSelection(TCanvas& canvas, bool& Tracking);
// "Clear Rectangle": draws the outline once more, which toggles it.
void ToggleOutline(TCanvas& canvas, Corners corners, bool Tracking);

}  // namespace pixblock
