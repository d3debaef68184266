// Test pixels: a small buffer of known colours, and a comparison that says
// where two pictures first differ and in how many pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/pixel_buffer.h"

namespace pixblock::testing {

struct PixelGrid {
  PixelGrid(int width, int height);
  // Every pixel a different, seeded random colour (top byte 0xFF).
  static PixelGrid Random(int width, int height, std::mt19937& random);

  PixelBuffer Buffer() { return PixelBuffer{pixels.data(), width, height, width}; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  int width, height;
  std::vector<std::uint32_t> pixels;
};

// Success, or the first differing pixel (x, y, both values) and the count.
::testing::AssertionResult SamePixels(const std::vector<std::uint32_t>& actual,
                                      const std::vector<std::uint32_t>& expected, int width);

// Each channel c becomes 255 - c; the top byte stays.
constexpr std::uint32_t Inverted(std::uint32_t pixel) { return pixel ^ 0x00FFFFFFu; }

}  // namespace pixblock::testing
