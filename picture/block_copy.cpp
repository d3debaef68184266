#include "picture/block_copy.h"

#include <cstdint>

#include "picture/coordinates.h"
#include "picture/picture_display.h"
#include "platform/graphics/canvas.h"

namespace pixblock {

void SwapInt(int& a, int& b) {
  const int t = a;
  a = b;
  b = t;
}

void CopyBlockBeside(TCanvas& canvas, Corners corners, int pictureWidth) {
  const std::int64_t left = std::int64_t{pictureWidth} + PictureLeft + 5, top = PictureTop;
  if (corners.EndX < corners.StartX) SwapInt(corners.EndX, corners.StartX);
  if (corners.EndY < corners.StartY) SwapInt(corners.EndY, corners.StartY);
  // With the pen still inverting from the selection this removes the
  // outline, so the block is copied without it.
  canvas.Brush->Style = bsClear;
  canvas.Rectangle(corners.StartX, corners.StartY, corners.EndX, corners.EndY);
  const TRect source = Rect(corners.StartX, corners.StartY, corners.EndX, corners.EndY);
  const TRect dest = Rect(ClampToInt(left), ClampToInt(top),
                          ClampToInt(left + (std::int64_t{corners.EndX} - corners.StartX)),
                          ClampToInt(top + (std::int64_t{corners.EndY} - corners.StartY)));
  canvas.CopyRect(dest, &canvas, source);
  canvas.Brush->Style = bsSolid;
}

}  // namespace pixblock
