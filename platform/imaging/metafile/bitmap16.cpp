#include "platform/imaging/metafile/bitmap16.h"

#include "platform/imaging/metafile/record_view.h"

namespace pixblock::metafile {

namespace {

// Type, Width, Height, WidthBytes (16 bits each), Planes, BitsPixel (8).
constexpr std::size_t BitsAt = 10;

std::uint32_t ToRgb32(TColor c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace

std::optional<Bitmap16Header> ReadBitmap16Header(std::span<const std::uint8_t> bitmap) {
  RecordView r(bitmap);
  Bitmap16Header h{r.I16(2), r.I16(4), r.I16(6), r.U8(9)};
  if (h.width <= 0 || h.height <= 0 || r.U8(8) != 1) return std::nullopt;
  if (h.bitsPixel != 1 && h.bitsPixel != 32) return std::nullopt;
  // Rows are whole 16-bit words.
  if (h.widthBytes < (h.width * h.bitsPixel + 15) / 16 * 2) return std::nullopt;
  if (!r.Fits(BitsAt, std::uint64_t(h.widthBytes) * std::uint64_t(h.height))) return std::nullopt;
  return h;
}

RasterImage DecodeBitmap16(std::span<const std::uint8_t> bitmap, const Bitmap16Header& h, TColor zeroColor,
                           TColor oneColor) {
  RasterImage image;
  image.width = h.width;
  image.height = h.height;
  image.pixels.resize(std::size_t(h.width) * std::size_t(h.height));
  const std::uint32_t zero = ToRgb32(zeroColor), one = ToRgb32(oneColor);
  for (int y = 0; y < h.height; ++y) {
    const std::uint8_t* row = bitmap.data() + BitsAt + std::size_t(y) * std::size_t(h.widthBytes);
    std::uint32_t* out = image.pixels.data() + std::size_t(y) * std::size_t(h.width);
    for (int x = 0; x < h.width; ++x) {
      if (h.bitsPixel == 1) {
        out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? one : zero;
      } else {
        const std::uint8_t* p = row + std::size_t(x) * 4;  // blue, green, red, unused
        out[x] = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      }
    }
  }
  return image;
}

}  // namespace pixblock::metafile
