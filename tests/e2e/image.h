// An RGB picture as the tests see it (0x00RRGGBB per pixel, rows top to
// bottom) and its binary PPM (P6) form, which every tool we call can read or
// write. Only 8-bit PPM is read: 16-bit samples mean a tool was called
// without -depth 8, and that is refused rather than guessed at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixblock::e2e {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0);
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  // The part from (x, y) of size w x h; the part outside this image is 0.
  Image Crop(int x, int y, int w, int h) const;
};

// Throws std::runtime_error on anything but a well-formed 8-bit P6 file.
Image DecodePpm(const std::string& bytes);
std::string EncodePpm(const Image& image);

}  // namespace pixblock::e2e
