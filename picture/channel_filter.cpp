#include "picture/channel_filter.h"

#include "picture/picture_display.h"
#include "platform/core/saturating.h"
#include "platform/graphics/canvas.h"

namespace pixblock {

TColor ChannelMask(bool red, bool green, bool blue) {
  TColor mask = 0;
  if (red) mask |= 0xFF;
  if (green) mask |= 0xFF00;
  if (blue) mask |= 0xFF0000;
  return mask;
}

void KeepChannels(TCanvas& canvas, int width, int height, TColor mask) {
  canvas.Pen->Mode = pmCopy;
  // The whole area in one pass: the same pixels as reading and writing
  // Pixels[x][y] row by row from the top.
  canvas.MaskPixels(Rect(PictureLeft, PictureTop, SaturatingAdd(width, PictureLeft), SaturatingAdd(height, PictureTop)),
                    mask);
}

}  // namespace pixblock
