#include "platform/imaging/jpeg_image.h"

#include "platform/graphics/canvas.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"

void TJPEGImage::LoadFromBytes(std::vector<std::uint8_t> data) {
  data_ = std::move(data);
  loaded_ = true;
  if (data_.empty()) return;  // an empty picture; the first drawing reports it
  const auto header = pixblock::ReadJpegHeader(data_);
  width_ = header.width;
  height_ = header.height;
}

void TJPEGImage::DrawOn(TCanvas& canvas, int x, int y) {
  if (!decoded_) {
    // Decoded once, whatever happens: a failed decode is not retried.
    decoded_ = true;
    auto result = pixblock::DecodeJpeg(data_, image_);
    rowsDecoded_ = result.rowsDecoded;
    data_ = {};  // the pixels are all that is drawn from now on
    if (result.error) throw *result.error;
  }
  canvas.DrawImage(x, y, pixblock::raster::ImageRows{image_.pixels.data(), nullptr, image_.width, rowsDecoded_});
}
