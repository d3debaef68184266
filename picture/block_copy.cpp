#include "picture/block_copy.h"

#include <cstdint>

#include "picture/picture_display.h"
#include "platform/core/saturating.h"
#include "platform/graphics/canvas.h"

namespace pixblock {

void SwapInt(int& a, int& b) {
  const int t = a;
  a = b;
  b = t;
}

Selection CopyBlockBeside(TCanvas& canvas, Selection selection, int pictureWidth) {
  const std::int64_t left = std::int64_t{pictureWidth} + PictureLeft + 5, top = PictureTop;
  if (selection.EndX < selection.StartX) SwapInt(selection.EndX, selection.StartX);
  if (selection.EndY < selection.StartY) SwapInt(selection.EndY, selection.StartY);
  // With the pen still inverting from the selection this removes the
  // outline, so the block is copied without it.
  canvas.Brush->Style = bsClear;
  canvas.Rectangle(selection.StartX, selection.StartY, selection.EndX, selection.EndY);
  const TRect source = Rect(selection.StartX, selection.StartY, selection.EndX, selection.EndY);
  const TRect dest =
      Rect(ClampToInt(left), ClampToInt(top), ClampToInt(left + (std::int64_t{selection.EndX} - selection.StartX)),
           ClampToInt(top + (std::int64_t{selection.EndY} - selection.StartY)));
  canvas.CopyRect(dest, &canvas, source);
  canvas.Brush->Style = bsSolid;
  return selection;
}

}  // namespace pixblock
