/*
 * Flips the picture area horizontally with a single copy of the canvas onto itself. The area
 * starts at the stored picture's corner and spans the given width and height.
 */
#include "picture/mirror.h"

#include "picture/picture_display.h"
#include "platform/core/saturating.h"
#include "platform/graphics/canvas.h"

namespace pixblock {

void MirrorPictureArea(TCanvas& canvas, int width, int height) {
  const int right = SaturatingAdd(width, PictureLeft);
  const int bottom = SaturatingAdd(height, PictureTop);
  const TRect source = Rect(PictureLeft, PictureTop, right, bottom);
  // Left and Right are exchanged here. A width of 100 gives a source running from 10 to 110 and a
  // destination running from 110 to 10, which reverses the order of the columns.
  const TRect dest = Rect(right, PictureTop, PictureLeft, bottom);
  canvas.CopyRect(dest, &canvas, source);
}

}  // namespace pixblock
