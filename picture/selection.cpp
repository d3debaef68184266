#include "picture/selection.h"

#include "platform/graphics/canvas.h"

namespace pixblock {

void StartSelection(TCanvas& canvas, Corners corners, bool& Tracking, int X, int Y) {
  Tracking = true;
  corners.StartX = corners.EndX = X;
  corners.StartY = corners.EndY = Y;
  canvas.Brush->Style = bsClear;
  canvas.Pen->Mode = pmNot;
  canvas.Rectangle(corners.StartX, corners.StartY, corners.EndX, corners.EndY);
}

void FollowPointer(TCanvas& canvas, Corners corners, bool Tracking, int X, int Y) {
  if (!Tracking) return;
  canvas.Rectangle(corners.StartX, corners.StartY, corners.EndX, corners.EndY);
  canvas.Rectangle(corners.StartX, corners.StartY, X, Y);
  corners.EndX = X;
  corners.EndY = Y;
}

void FinishSelection(TCanvas& canvas, bool& Tracking) {
  Tracking = false;
  canvas.Brush->Style = bsSolid;
}

void ToggleOutline(TCanvas& canvas, Corners corners, bool Tracking) {
  if (Tracking) return;
  canvas.Brush->Style = bsClear;
  canvas.Rectangle(corners.StartX, corners.StartY, corners.EndX, corners.EndY);
  canvas.Brush->Style = bsSolid;
}

}  // namespace pixblock
