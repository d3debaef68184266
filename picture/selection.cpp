/*
 * Drives the rubber-band outline through mouse down, move and up, passing the Selection by value
 * from one step to the next. StartSelection sets the clear brush and the inverting pen that
 * FollowPointer depends on. FinishSelection restores only the solid brush. ToggleOutline therefore
 * sets the clear brush itself and draws with whatever pen mode was last set.
 */
#include "picture/selection.h"

#include "platform/graphics/canvas.h"

namespace pixblock {

Selection StartSelection(TCanvas& canvas, int X, int Y) {
  Selection selection;
  selection.Tracking = true;
  selection.StartX = selection.EndX = X;
  selection.StartY = selection.EndY = Y;
  canvas.Brush->Style = bsClear;
  canvas.Pen->Mode = pmNot;
  // Start and end are the same point here, so this first outline is a degenerate rectangle at the
  // press point.
  canvas.Rectangle(selection.StartX, selection.StartY, selection.EndX, selection.EndY);
  return selection;
}

Selection FollowPointer(TCanvas& canvas, Selection selection, int X, int Y) {
  if (!selection.Tracking) return selection;
  // Drawing the old rectangle again with the inverting pen restores the pixels beneath it. Only
  // then is the new rectangle drawn.
  canvas.Rectangle(selection.StartX, selection.StartY, selection.EndX, selection.EndY);
  canvas.Rectangle(selection.StartX, selection.StartY, X, Y);
  selection.EndX = X;
  selection.EndY = Y;
  return selection;
}

Selection FinishSelection(TCanvas& canvas, Selection selection) {
  selection.Tracking = false;
  canvas.Brush->Style = bsSolid;
  return selection;
}

void ToggleOutline(TCanvas& canvas, const Selection& selection) {
  // While a drag is under way the outline belongs to FollowPointer, so a toggle is ignored.
  if (selection.Tracking) return;
  canvas.Brush->Style = bsClear;
  canvas.Rectangle(selection.StartX, selection.StartY, selection.EndX, selection.EndY);
  canvas.Brush->Style = bsSolid;
}

}  // namespace pixblock
