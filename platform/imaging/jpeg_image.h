// TJPEGImage: keeps the file's bytes, reads the header on load and decodes
// once: the decoding starts on a thread of its own as soon as the header is
// read, and the first drawing waits for it, so a picture loaded before its
// window is shown is ready by the time the window first paints. An error in
// the data is raised from that drawing; later drawings show the rows decoded
// before it.
#pragma once

#include <future>

#include "platform/imaging/graphic.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "platform/imaging/raster_image.h"

class TJPEGImage : public TGraphic {
 public:
  ~TJPEGImage() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // A zero-length file still holds data, so drawing it reports the error.
  bool Empty() const override { return !loaded_; }
  void LoadFromBytes(std::vector<std::uint8_t> data) override;
  void DrawOn(TCanvas& canvas, int x, int y) override;

 private:
  struct Decoded {
    pixblock::JpegDecodeResult result;
    pixblock::RasterImage image;
  };
  // Waits for a decoding under way and drops it.
  void Abandon();

  std::vector<std::uint8_t> data_;
  bool loaded_ = false;
  int width_ = 0;
  int height_ = 0;
  bool decoded_ = false;
  int rowsDecoded_ = 0;
  pixblock::RasterImage image_;
  // Reads data_, which stays untouched until the decoding is collected.
  std::future<Decoded> decoding_;
};
