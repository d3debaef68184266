// See image.h.
#include "image.h"

#include <cctype>
#include <stdexcept>

namespace pixblock::e2e {
namespace {

// Larger than any screen or reference picture the tests use.
constexpr long MaxSide = 16384;

class PpmHeaderReader {
 public:
  explicit PpmHeaderReader(const std::string& bytes) : bytes_(bytes) {}

  long Number() {
    SkipBlanksAndComments();
    long value = 0;
    std::size_t start = position_;
    while (position_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[position_]))) {
      value = value * 10 + (bytes_[position_++] - '0');
      if (value > MaxSide) throw std::runtime_error("PPM: number too large");
    }
    if (position_ == start) throw std::runtime_error("PPM: number expected");
    return value;
  }
  // Exactly one blank separates the header from the samples.
  std::size_t DataStart() {
    if (position_ >= bytes_.size()) throw std::runtime_error("PPM: no data");
    return position_ + 1;
  }

 private:
  void SkipBlanksAndComments() {
    while (position_ < bytes_.size()) {
      char c = bytes_[position_];
      if (c == '#') {
        while (position_ < bytes_.size() && bytes_[position_] != '\n') ++position_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++position_;
      } else {
        return;
      }
    }
  }

  const std::string& bytes_;
  std::size_t position_ = 2;  // after "P6"
};

}  // namespace

Image::Image(int w, int h, std::uint32_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

Image Image::Crop(int x, int y, int w, int h) const {
  Image part(w, h);
  for (int row = 0; row < h; ++row) {
    if (y + row < 0 || y + row >= height) continue;
    for (int column = 0; column < w; ++column) {
      if (x + column >= 0 && x + column < width) part.At(column, row) = At(x + column, y + row);
    }
  }
  return part;
}

Image DecodePpm(const std::string& bytes) {
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') throw std::runtime_error("PPM: not a P6 file");
  PpmHeaderReader header(bytes);
  const long width = header.Number();
  const long height = header.Number();
  const long maxValue = header.Number();
  if (maxValue != 255) throw std::runtime_error("PPM: only 8-bit samples are read");
  const std::size_t start = header.DataStart();
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  if (bytes.size() - start < needed) throw std::runtime_error("PPM: data cut short");

  Image image(static_cast<int>(width), static_cast<int>(height));
  const auto* sample = reinterpret_cast<const unsigned char*>(bytes.data() + start);
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.width; ++x, sample += 3) {
      row[x] = (std::uint32_t{sample[0]} << 16) | (std::uint32_t{sample[1]} << 8) | sample[2];
    }
  }
  return image;
}

std::string EncodePpm(const Image& image) {
  std::string bytes = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  bytes.reserve(bytes.size() + image.pixels.size() * 3);
  for (std::uint32_t pixel : image.pixels) {
    bytes.push_back(static_cast<char>(pixel >> 16));
    bytes.push_back(static_cast<char>(pixel >> 8));
    bytes.push_back(static_cast<char>(pixel));
  }
  return bytes;
}

}  // namespace pixblock::e2e
