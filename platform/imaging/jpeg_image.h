// TJPEGImage: keeps the file's bytes, reads only the header on load and
// decodes once, on the first drawing. An error in the data is raised from
// that drawing; later drawings show the rows decoded before it.
#pragma once

#include "platform/graphics/raster_ops.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/raster_image.h"

class TJPEGImage : public TGraphic {
 public:
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // A zero-length file still holds data, so drawing it reports the error.
  bool Empty() const override { return !loaded_; }
  void LoadFromBytes(std::vector<std::uint8_t> data) override;
  void DrawOn(TCanvas& canvas, int x, int y) override;
  void StretchDrawOn(TCanvas& canvas, const TRect& rect) override;

 private:
  // The rows decoded so far, decoding them on the first call.
  pixblock::raster::ImageRows Decoded();

  std::vector<std::uint8_t> data_;
  bool loaded_ = false;
  int width_ = 0;
  int height_ = 0;
  bool decoded_ = false;
  int rowsDecoded_ = 0;
  pixblock::RasterImage image_;
};
