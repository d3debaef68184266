// See picture_files.h.
#include "picture_files.h"

#include <png.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pixblock::test {
namespace {

// Larger than any screen or reference picture the tests use; keeps the
// header's numbers from overflowing the pixel count.
constexpr long MaxSide = 16384;

// Reads the decimal header fields after the magic bytes, keeping a position into the caller's
// string; it holds only a reference, so that string must outlive it.
class NetpbmHeader {
 public:
  explicit NetpbmHeader(const std::string& bytes) : bytes_(bytes) {}

  // Skips blanks and comments, then reads digits; the MaxSide check inside the loop stops value
  // before it can overflow, so "99999" throws at its fifth digit.
  long Number() {
    SkipBlanksAndComments();
    long value = 0;
    const std::size_t start = position_;
    while (position_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[position_]))) {
      value = value * 10 + (bytes_[position_++] - '0');
      if (value > MaxSide) throw std::runtime_error("PPM: number too large");
    }
    // Throws when no digit stands at the position, including at the end of the bytes.
    if (position_ == start) throw std::runtime_error("PPM: number expected");
    return value;
  }
  // Exactly one blank separates the header from the samples.
  std::size_t DataStart() const {
    // position_ sits on the single blank after the last number; the samples begin one byte past
    // it.
    if (position_ >= bytes_.size()) throw std::runtime_error("PPM: no data");
    return position_ + 1;
  }

 private:
  void SkipBlanksAndComments() {
    while (position_ < bytes_.size()) {
      const char c = bytes_[position_];
      // A comment runs to its newline, which the next pass then skips as a blank.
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
  // Starts after the two magic bytes, which DecodeNetpbm checks before building the header.
  std::size_t position_ = 2;  // after "P5" or "P6"
};

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unopened stream yields no characters, so the result is empty.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Picture DecodeNetpbm(const std::string& bytes) {
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6'))
    throw std::runtime_error("PPM: not a P5 or P6 file");
  // P6 carries three samples a pixel and P5 one grey sample.
  const std::size_t channels = bytes[1] == '6' ? 3 : 1;
  NetpbmHeader header(bytes);
  const long width = header.Number();
  const long height = header.Number();
  const long maxValue = header.Number();
  // 65535 already exceeds MaxSide, so a 16-bit header is refused in Number before this check.
  if (maxValue != 255) throw std::runtime_error("PPM: only 8-bit samples are read");
  const std::size_t start = header.DataStart();
  // Each side is at most MaxSide, so the product is at most 16384 * 16384 * 3.
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
  // DataStart never returns more than the size, so the subtraction cannot wrap; bytes after the
  // samples are ignored.
  if (bytes.size() - start < needed) throw std::runtime_error("PPM: data cut short");

  Picture picture(static_cast<int>(width), static_cast<int>(height));
  const auto* sample = reinterpret_cast<const unsigned char*>(bytes.data() + start);
  for (std::uint32_t& pixel : picture.pixels) {
    // A grey sample fills all three channels, so 0x07 becomes 0xFF070707.
    const std::uint32_t red = sample[0], green = sample[channels == 3 ? 1 : 0], blue = sample[channels == 3 ? 2 : 0];
    pixel = 0xFF000000u | (red << 16) | (green << 8) | blue;
    sample += channels;
  }
  return picture;
}

std::optional<Picture> ReadNetpbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return DecodeNetpbm(bytes);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

std::string EncodePpm(const Picture& picture) {
  // Each pixel becomes three bytes, red, green and blue, from bits 16, 8 and 0; the top byte is
  // dropped.
  std::string bytes = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  bytes.reserve(bytes.size() + picture.pixels.size() * 3);
  for (std::uint32_t pixel : picture.pixels) {
    bytes.push_back(static_cast<char>(pixel >> 16));
    bytes.push_back(static_cast<char>(pixel >> 8));
    bytes.push_back(static_cast<char>(pixel));
  }
  return bytes;
}

bool WritePpm(const std::string& path, const Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << EncodePpm(picture);
  return static_cast<bool>(out);
}

// PNG_FORMAT_BGRA: on a little-endian machine the bytes B, G, R, A are the
// word 0xAARRGGBB.
std::optional<Picture> ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // begin_read fills in width and height; the format is set afterwards so finish_read converts
  // into the BGRA words.
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_BGRA;
  Picture picture(static_cast<int>(png.width), static_cast<int>(png.height));
  // A stride of 0 makes libpng derive the row length from width and format.
  if (!png_image_finish_read(&png, nullptr, picture.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return picture;
}

bool WritePng(const std::string& path, const Picture& picture) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(picture.width);
  png.height = static_cast<png_uint_32>(picture.height);
  png.format = PNG_FORMAT_BGRA;
  // Uses the same BGRA layout as ReadPng, so the top byte is written as each pixel's alpha.
  return png_image_write_to_file(&png, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
}

}  // namespace pixblock::test
