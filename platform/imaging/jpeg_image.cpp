#include "platform/imaging/jpeg_image.h"

#include <cstdint>

#include "platform/graphics/canvas.h"
#include "platform/imaging/area_scale.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"

void TJPEGImage::LoadFromBytes(std::vector<std::uint8_t> data) {
  data_ = std::move(data);
  loaded_ = true;
  if (data_.empty()) return;  // an empty picture; the first drawing reports it
  const auto header = pixblock::ReadJpegHeader(data_);
  width_ = header.width;
  height_ = header.height;
}

pixblock::raster::ImageRows TJPEGImage::Decoded() {
  if (!decoded_) {
    // Decoded once, whatever happens: a failed decode is not retried.
    decoded_ = true;
    auto result = pixblock::DecodeJpeg(data_, image_);
    rowsDecoded_ = result.rowsDecoded;
    data_ = {};  // the pixels are all that is drawn from now on
    if (result.error) throw *result.error;
  }
  return pixblock::raster::ImageRows{image_.pixels.data(), nullptr, image_.width, rowsDecoded_};
}

void TJPEGImage::DrawOn(TCanvas& canvas, int x, int y) { canvas.DrawImage(x, y, Decoded()); }

void TJPEGImage::StretchDrawOn(TCanvas& canvas, const TRect& rect) {
  const pixblock::raster::ImageRows rows = Decoded();
  const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
  if (width == width_ && height == height_) return canvas.DrawImage(rect.Left, rect.Top, rows);
  // Rows a failed decode never reached stay undrawn, in proportion.
  const int shownRows = int(std::int64_t{height} * rows.rows / height_);
  if (shownRows <= 0) return;
  const pixblock::RasterImage scaled = pixblock::ScaleByArea(rows, width, shownRows);
  canvas.DrawImage(rect.Left, rect.Top, pixblock::raster::ImageRows{scaled.pixels.data(), nullptr, width, shownRows});
}
