#include "netpbm.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace pixblock::test {

namespace {

// Skips white space and # comments, then reads a decimal number.
bool read_number(const std::vector<char>& bytes, std::size_t& at, long& value) {
  while (at < bytes.size()) {
    if (bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
    } else if (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n') {
      ++at;
    } else {
      break;
    }
  }
  if (at >= bytes.size() || bytes[at] < '0' || bytes[at] > '9') return false;
  value = 0;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value < 1000000)
    value = value * 10 + (bytes[at++] - '0');
  return true;
}

}  // namespace

std::optional<RasterImage> read_netpbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6')) return std::nullopt;
  const std::size_t channels = bytes[1] == '6' ? 3 : 1;
  std::size_t at = 2;
  long width = 0, height = 0, maxval = 0;
  if (!read_number(bytes, at, width) || !read_number(bytes, at, height) || !read_number(bytes, at, maxval) ||
      maxval != 255)
    return std::nullopt;
  ++at;  // the single white-space byte before the samples
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (at > bytes.size() || (bytes.size() - at) / channels < count) return std::nullopt;
  RasterImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(count);
  const auto* samples = reinterpret_cast<const std::uint8_t*>(bytes.data() + at);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = samples + i * channels;
    std::uint32_t red = s[0], green = s[channels == 3 ? 1 : 0], blue = s[channels == 3 ? 2 : 0];
    image.pixels[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
  }
  return image;
}

bool write_ppm(const std::string& path, const RasterImage& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  for (std::uint32_t pixel : image.pixels) {
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

}  // namespace pixblock::test
