#include "picture/mirror.h"

#include "picture/coordinates.h"
#include "picture/picture_display.h"
#include "platform/graphics/canvas.h"

namespace pixblock {

void MirrorPictureArea(TCanvas& canvas, int width, int height) {
  const int right = ClampToInt(std::int64_t{width} + PictureLeft);
  const int bottom = ClampToInt(std::int64_t{height} + PictureTop);
  const TRect source = Rect(PictureLeft, PictureTop, right, bottom);
  const TRect dest = Rect(right, PictureTop, PictureLeft, bottom);
  canvas.CopyRect(dest, &canvas, source);
}

}  // namespace pixblock
