#include "platform/imaging/bmp/dib_rle.h"

#include <algorithm>
#include <cstddef>

#include "platform/imaging/bmp/dib_errors.h"

namespace pixblock::dib {

namespace {

// The escape codes that follow a zero count.
constexpr std::uint8_t EndOfLine = 0;
constexpr std::uint8_t EndOfBitmap = 1;
constexpr std::uint8_t Delta = 2;

std::uint32_t Bgr(const std::uint8_t* p) {
  return 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

class RleDecoder {
 public:
  RleDecoder(std::span<const std::uint8_t> data, const DibHeader& header, std::uint32_t* pixels)
      : data_(data), header_(header), pixels_(pixels) {}

  bool Run() {
    while (Remaining() >= 2) {
      const std::uint8_t count = data_[at_++];
      const std::uint8_t second = data_[at_++];
      if (count != 0) {
        EncodedRun(count, second);
      } else if (second == EndOfLine) {
        x_ = 0;
        ++y_;
      } else if (second == EndOfBitmap) {
        return true;
      } else if (second == Delta) {
        MoveBy();
      } else {
        AbsoluteRun(second);
      }
    }
    return false;
  }

 private:
  std::size_t Remaining() const { return data_.size() - at_; }

  // The pixels a run of count writes: from the reading position to the
  // row's right edge at most. Writers that pad odd widths encode one pixel
  // past the edge, so what lies beyond it is dropped (never written) while
  // the position still moves on by count. Rows past the top do not exist.
  struct Span {
    std::uint32_t* out;
    int fits;
  };
  Span Place(int count) {
    if (y_ >= header_.height) ThrowInvalidBitmap();
    const std::int64_t width = header_.width;
    const std::int64_t row = header_.height - 1 - y_;  // stored bottom-up
    const std::int64_t start = std::min(x_, width);
    const Span span{pixels_ + row * width + start, static_cast<int>(std::min<std::int64_t>(count, width - start))};
    x_ += count;
    return span;
  }

  void EncodedRun(int count, std::uint8_t value) {
    const std::uint32_t* table = header_.colorTable.data();
    if (header_.compression == Compression::Rle24) {
      // The run's colour is this byte and the next two (B, G, R).
      if (Remaining() < 2) ThrowInvalidBitmap();
      const std::uint8_t bgr[3] = {value, data_[at_], data_[at_ + 1]};
      at_ += 2;
      const Span span = Place(count);
      std::fill_n(span.out, span.fits, Bgr(bgr));
      return;
    }
    const Span span = Place(count);
    if (header_.compression == Compression::Rle8) {
      std::fill_n(span.out, span.fits, table[value]);
    } else {
      // RLE4 alternates the high and the low nibble.
      const std::uint32_t colors[2] = {table[value >> 4], table[value & 0x0F]};
      for (int i = 0; i < span.fits; ++i) span.out[i] = colors[i & 1];
    }
  }

  // Consumes all of the run's bytes and its padding, even where the row
  // holds fewer pixels, so the next code is read from the right place.
  void AbsoluteRun(int count) {
    std::size_t bytes = static_cast<std::size_t>(count);
    if (header_.compression == Compression::Rle4) bytes = (bytes + 1) / 2;
    if (header_.compression == Compression::Rle24) bytes *= 3;
    const std::size_t padded = bytes + (bytes & 1);  // runs end on a 16-bit boundary
    if (Remaining() < bytes) ThrowInvalidBitmap();
    const std::uint8_t* source = data_.data() + at_;
    at_ += std::min(padded, Remaining());
    const Span span = Place(count);
    const std::uint32_t* table = header_.colorTable.data();
    for (int i = 0; i < span.fits; ++i) {
      switch (header_.compression) {
        case Compression::Rle8: span.out[i] = table[source[i]]; break;
        case Compression::Rle4: span.out[i] = table[(source[i / 2] >> ((i & 1) ? 0 : 4)) & 0x0F]; break;
        default: span.out[i] = Bgr(source + 3 * i); break;
      }
    }
  }

  void MoveBy() {
    if (Remaining() < 2) ThrowInvalidBitmap();
    x_ += data_[at_++];
    y_ += data_[at_++];
    // Past the right edge, the row's further runs are dropped as above.
    // Landing just past the last row is allowed: nothing may be drawn there.
    if (y_ > header_.height) ThrowInvalidBitmap();
  }

  std::span<const std::uint8_t> data_;
  const DibHeader& header_;
  std::uint32_t* pixels_;
  std::size_t at_ = 0;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;  // stored row, 0 at the bottom
};

}  // namespace

bool DecodeRle(std::span<const std::uint8_t> data, const DibHeader& header, std::uint32_t* pixels) {
  return RleDecoder(data, header, pixels).Run();
}

}  // namespace pixblock::dib
