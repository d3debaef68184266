// A picture held as decoded pixels: the common part of TBitmap and TIcon.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/imaging/area_scale.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/raster_image.h"

namespace pixblock {

class RasterGraphic : public TGraphic {
 public:
  int Width() const override { return image_.width; }
  int Height() const override { return image_.height; }
  void DrawOn(TCanvas& canvas, int x, int y) override { canvas.DrawImage(x, y, Rows()); }
  void StretchDrawOn(TCanvas& canvas, const TRect& rect) override {
    if (rect.Right - rect.Left == Width() && rect.Bottom - rect.Top == Height())
      return DrawOn(canvas, rect.Left, rect.Top);
    const RasterImage scaled = ScaleByArea(Rows(), rect.Right - rect.Left, rect.Bottom - rect.Top);
    canvas.DrawImage(rect.Left, rect.Top,
                     raster::ImageRows{scaled.pixels.data(), scaled.alpha.empty() ? nullptr : scaled.alpha.data(),
                                       scaled.width, scaled.height});
  }
  // The decoded pixels, for drawing them elsewhere than on a canvas.
  const RasterImage& Image() const { return image_; }

 protected:
  RasterImage image_;

 private:
  raster::ImageRows Rows() const {
    return {image_.pixels.data(), image_.alpha.empty() ? nullptr : image_.alpha.data(), image_.width, image_.height};
  }
};

}  // namespace pixblock
