// A picture held as decoded pixels: the common part of TBitmap and TIcon.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/raster_image.h"

namespace pixblock {

class RasterGraphic : public TGraphic {
 public:
  int Width() const override { return image_.width; }
  int Height() const override { return image_.height; }
  void DrawOn(TCanvas& canvas, int x, int y) override {
    canvas.DrawImage(x, y,
                     raster::ImageRows{image_.pixels.data(), image_.alpha.empty() ? nullptr : image_.alpha.data(),
                                       image_.width, image_.height});
  }

 protected:
  RasterImage image_;
};

}  // namespace pixblock
