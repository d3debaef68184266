// "Test": mirrors the picture area left to right in place, by one block
// transfer onto the same area with its left and right edges exchanged.
#pragma once

class TCanvas;

namespace pixblock {

void MirrorPictureArea(TCanvas& canvas, int width, int height);

}  // namespace pixblock
