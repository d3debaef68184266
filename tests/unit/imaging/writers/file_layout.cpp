#include "file_layout.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pixblock::writers {

namespace {

using Bytes = std::vector<std::uint8_t>;

unsigned Le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Le32(const Bytes& b, std::size_t at) { return Le16(b, at) | (std::uint32_t{Le16(b, at + 2)} << 16); }
unsigned Be16(const Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

std::string Count(unsigned n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

std::string DescribeDib(const Bytes& b, std::size_t at) {
  if (at + 16 > b.size()) return "unreadable";
  const std::uint32_t size = Le32(b, at);
  std::string text = std::to_string(size) + "-byte header, ";
  if (size == 12) return text + Count(Le16(b, at + 10), "bit");
  text += Count(Le16(b, at + 14), "bit");
  if (size >= 20 && at + 20 <= b.size()) {
    static const char* const Names[] = {
        "", ", RLE8", ", RLE4", ", bit fields", ", compression 4", ", compression 5", ", bit fields"};
    const std::uint32_t compression = Le32(b, at + 16);
    text += compression < 7 ? Names[compression] : ", compression " + std::to_string(compression);
  }
  if (static_cast<std::int32_t>(Le32(b, at + 8)) < 0) text += ", top-down";
  return text;
}

std::string DescribeIcon(const Bytes& b) {
  if (b.size() < 6) return "unreadable";
  std::string text;
  for (unsigned i = 0; i < Le16(b, 4); ++i) {
    const std::size_t entry = 6 + 16 * std::size_t{i};
    if (entry + 16 > b.size()) return "unreadable";
    const std::size_t at = Le32(b, entry + 12);
    if (at + 8 > b.size()) return "unreadable";
    const unsigned width = b[entry] ? b[entry] : 256, height = b[entry + 1] ? b[entry + 1] : 256;
    text += (text.empty() ? "" : "; ") + std::to_string(width) + "x" + std::to_string(height) + " ";
    if (b[at] == 0x89 && b[at + 1] == 'P') text += "PNG";
    else text += at + 16 <= b.size() ? Count(Le16(b, at + 14), "bit") : "unreadable";
  }
  return text;
}

// Orientation from an Exif block's first directory, or 0.
unsigned ExifOrientation(const Bytes& b, std::size_t at, std::size_t end) {
  const std::size_t tiff = at + 6;
  if (tiff + 8 > end || b[tiff] != 'I') return 0;  // only the little-endian form is written here
  const std::size_t directory = tiff + Le32(b, tiff + 4);
  if (directory + 2 > end) return 0;
  for (unsigned i = 0; i < Le16(b, directory); ++i) {
    const std::size_t entry = directory + 2 + 12 * std::size_t{i};
    if (entry + 12 > end) return 0;
    if (Le16(b, entry) == 0x0112) return Le16(b, entry + 8);
  }
  return 0;
}

std::string DescribeJpeg(const Bytes& b) {
  std::string frame, extras;
  // The segments up to the first scan: the frame, and what comes with it.
  for (std::size_t at = 2; at + 4 <= b.size() && b[at + 1] != 0xDA;) {
    if (b[at] != 0xFF) return "unreadable";
    const unsigned marker = b[at + 1];
    const std::size_t length = Be16(b, at + 2), end = at + 2 + length;
    if (end > b.size()) return "unreadable";
    if (marker == 0xDD) extras += ", restart markers";
    if (marker == 0xEE) extras += ", Adobe";
    if (marker == 0xE1 && length > 8 && b[at + 4] == 'E' && b[at + 5] == 'x')
      extras += ", Exif orientation " + std::to_string(ExifOrientation(b, at + 4, end));
    if ((marker >= 0xC0 && marker <= 0xCB) && marker != 0xC4 && marker != 0xC8) {
      static const char* const Kinds[] = {"baseline", "extended", "progressive", "lossless"};
      frame = Kinds[marker & 3];
      if (marker >= 0xC9) frame += " arithmetic";
      const unsigned components = b[at + 9];
      frame += ", " + Count(components, "component");
      for (unsigned c = 0; c < components && at + 12 + 3 * c <= end; ++c) {
        const unsigned sampling = b[at + 11 + 3 * c];
        frame += " " + std::to_string(sampling >> 4) + "x" + std::to_string(sampling & 15);
      }
    }
    at = end;
  }
  return frame.empty() ? "unreadable" : frame + extras;
}

}  // namespace

std::string DescribeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const Bytes b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() >= 14 && b[0] == 'B' && b[1] == 'M') return DescribeDib(b, 14);
  if (b.size() >= 6 && Le16(b, 0) == 0 && Le16(b, 2) == 1) return DescribeIcon(b);
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return DescribeJpeg(b);
  return "unreadable";
}

}  // namespace pixblock::writers
