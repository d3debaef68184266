/*
 * Loads corpus JPEGs as raw bytes and patches their frame headers. find_segment walks the marker
 * segments using each segment's big-endian length, and with_frame_size uses it to overwrite the
 * declared height and width.
 */
#include "jpeg_fixtures.h"

#include "corpus.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pixblock::test {

Bytes corpus_jpeg(const std::string& name) {
  std::ifstream in(corpus::Path("jpeg") / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t find_segment(const Bytes& file, std::uint8_t marker) {
  std::size_t at = 2;  // past SOI
  // Needs 4 bytes for marker and length, and stops at any byte that is not 0xFF.
  while (at + 4 <= file.size() && file[at] == 0xFF) {
    if (file[at + 1] == marker) return at;
    // Entropy-coded data follows SOS, so lengths cannot be followed past it.
    if (file[at + 1] == 0xDA) break;
    // The length counts itself but not the marker: FF DB 00 43 advances by 2 + 67 = 69.
    at += 2 + (std::size_t{file[at + 2]} << 8 | file[at + 3]);
  }
  return std::string::npos;
}

Bytes with_frame_size(Bytes file, int width, int height) {
  std::size_t frame = find_segment(file, 0xC0);
  if (frame == std::string::npos) frame = find_segment(file, 0xC2);
  if (frame == std::string::npos) return file;
  // SOFn: marker, length (2), precision (1), height (2), width (2).
  file[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  file[frame + 6] = static_cast<std::uint8_t>(height);
  file[frame + 7] = static_cast<std::uint8_t>(width >> 8);
  file[frame + 8] = static_cast<std::uint8_t>(width);
  return file;
}

}  // namespace pixblock::test
