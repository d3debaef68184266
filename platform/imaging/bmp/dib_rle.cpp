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

  void Run() {
    while (Remaining() >= 2) {
      const std::uint8_t count = data_[at_++];
      const std::uint8_t second = data_[at_++];
      if (count != 0) {
        EncodedRun(count, second);
      } else if (second == EndOfLine) {
        x_ = 0;
        ++y_;
      } else if (second == EndOfBitmap) {
        return;
      } else if (second == Delta) {
        MoveBy();
      } else {
        AbsoluteRun(second);
      }
    }
  }

 private:
  std::size_t Remaining() const { return data_.size() - at_; }

  // The row to write count pixels into, checked against the picture.
  std::uint32_t* Target(int count) {
    if (y_ >= header_.height || x_ + count > header_.width) ThrowInvalidBitmap();
    const std::int64_t row = header_.height - 1 - y_;  // stored bottom-up
    std::uint32_t* out = pixels_ + row * header_.width + x_;
    x_ += count;
    return out;
  }

  void EncodedRun(int count, std::uint8_t value) {
    const std::uint32_t* table = header_.colorTable.data();
    if (header_.compression == Compression::Rle24) {
      // The run's colour is this byte and the next two (B, G, R).
      if (Remaining() < 2) ThrowInvalidBitmap();
      const std::uint8_t bgr[3] = {value, data_[at_], data_[at_ + 1]};
      at_ += 2;
      std::uint32_t* out = Target(count);
      for (int i = 0; i < count; ++i) out[i] = Bgr(bgr);
      return;
    }
    std::uint32_t* out = Target(count);
    if (header_.compression == Compression::Rle8) {
      for (int i = 0; i < count; ++i) out[i] = table[value];
    } else {
      // RLE4 alternates the high and the low nibble.
      const std::uint32_t colors[2] = {table[value >> 4], table[value & 0x0F]};
      for (int i = 0; i < count; ++i) out[i] = colors[i & 1];
    }
  }

  void AbsoluteRun(int count) {
    std::size_t bytes = static_cast<std::size_t>(count);
    if (header_.compression == Compression::Rle4) bytes = (bytes + 1) / 2;
    if (header_.compression == Compression::Rle24) bytes *= 3;
    const std::size_t padded = bytes + (bytes & 1);  // runs end on a 16-bit boundary
    if (Remaining() < bytes) ThrowInvalidBitmap();
    const std::uint8_t* source = data_.data() + at_;
    at_ += std::min(padded, Remaining());
    std::uint32_t* out = Target(count);
    const std::uint32_t* table = header_.colorTable.data();
    for (int i = 0; i < count; ++i) {
      switch (header_.compression) {
        case Compression::Rle8: out[i] = table[source[i]]; break;
        case Compression::Rle4: out[i] = table[(source[i / 2] >> ((i & 1) ? 0 : 4)) & 0x0F]; break;
        default: out[i] = Bgr(source + 3 * i); break;
      }
    }
  }

  void MoveBy() {
    if (Remaining() < 2) ThrowInvalidBitmap();
    x_ += data_[at_++];
    y_ += data_[at_++];
    // Landing just past the last row is allowed: nothing may be drawn there.
    if (x_ > header_.width || y_ > header_.height) ThrowInvalidBitmap();
  }

  std::span<const std::uint8_t> data_;
  const DibHeader& header_;
  std::uint32_t* pixels_;
  std::size_t at_ = 0;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;  // stored row, 0 at the bottom
};

}  // namespace

void DecodeRle(std::span<const std::uint8_t> data, const DibHeader& header,
               std::uint32_t* pixels) {
  RleDecoder(data, header, pixels).Run();
}

}  // namespace pixblock::dib
