#include "platform/imaging/jpeg_image.h"

#include "platform/graphics/canvas.h"

TJPEGImage::~TJPEGImage() { Abandon(); }

void TJPEGImage::Abandon() {
  if (decoding_.valid()) decoding_.wait();
  decoding_ = {};
}

void TJPEGImage::LoadFromBytes(std::vector<std::uint8_t> data) {
  Abandon();
  data_ = std::move(data);
  loaded_ = true;
  if (data_.empty()) return;  // an empty picture; the first drawing reports it
  const auto header = pixblock::ReadJpegHeader(data_);
  width_ = header.width;
  height_ = header.height;
  if (decoded_) return;
  decoding_ = std::async(std::launch::async, [this] {
    Decoded decoded;
    decoded.result = pixblock::DecodeJpeg(data_, decoded.image);
    return decoded;
  });
}

void TJPEGImage::DrawOn(TCanvas& canvas, int x, int y) {
  if (!decoded_) {
    // Decoded once, whatever happens: a failed decode is not retried.
    decoded_ = true;
    pixblock::JpegDecodeResult result;
    if (decoding_.valid()) {
      Decoded decoded = decoding_.get();  // rethrows what the decoding threw, as decoding here would
      result = std::move(decoded.result);
      image_ = std::move(decoded.image);
    } else {
      result = pixblock::DecodeJpeg(data_, image_);
    }
    rowsDecoded_ = result.rowsDecoded;
    data_ = {};  // the pixels are all that is drawn from now on
    if (result.error) throw *result.error;
  }
  canvas.DrawImage(x, y, pixblock::raster::ImageRows{image_.pixels.data(), nullptr, image_.width, rowsDecoded_});
}
