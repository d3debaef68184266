// The one picture type of the unit, window and end-to-end tests: 32 bits a
// pixel as 0xAARRGGBB (the window buffer's own order, alpha on top), rows
// top to bottom, and the rectangle the comparisons and crops work on. Free
// of Qt and of the program's own types, so the end-to-end tests, which
// link neither, share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixblock::test {

// Left, top, width and height; right and bottom exclusive.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px - x < width && py - y < height; }
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Picture() = default;
  Picture(int width, int height, std::uint32_t fill = 0);
  // Pixels given row by row; their count must be width * height.
  Picture(int width, int height, std::vector<std::uint32_t> pixels);

  Area Whole() const { return {0, 0, width, height}; }
  bool Contains(int x, int y) const { return Whole().Contains(x, y); }
  std::uint32_t At(int x, int y) const { return pixels[Index(x, y)]; }
  std::uint32_t& At(int x, int y) { return pixels[Index(x, y)]; }
  const std::uint32_t* Row(int y) const { return pixels.data() + Index(0, y); }
  std::uint32_t* Row(int y) { return pixels.data() + Index(0, y); }
  // The part inside area; what of it lies outside this picture is 0.
  Picture Crop(const Area& area) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

// Each row reversed.
Picture MirroredLeftToRight(Picture picture);
// The one-pixel outline of the area inverted, each pixel once.
Picture WithInvertedOutline(Picture picture, const Area& outline);

// Each colour channel c becomes 255 - c; alpha stays.
constexpr std::uint32_t Inverted(std::uint32_t pixel) { return pixel ^ 0x00FFFFFFu; }

}  // namespace pixblock::test
