// "Pick Image Color": keeps only the ticked colour channels of every pixel
// of the picture area as drawn; the others become 0.
#pragma once

#include "platform/core/color.h"

class TCanvas;

namespace pixblock {

// 0xFF for red, 0xFF00 for green, 0xFF0000 for blue, for each ticked box.
TColor ChannelMask(bool red, bool green, bool blue);

// Leaves the pen copying, so each pixel write replaces the pixel; it stays
// so for later handlers. width, height: the stored picture's size.
void KeepChannels(TCanvas& canvas, int width, int height, TColor mask);

}  // namespace pixblock
