// The one pixel comparison of the tests: which pixels differ, how many, the
// first of them with both values, and on a failure the actual, expected and
// difference pictures written next to each other for a look.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "picture.h"

namespace pixblock::test {

// What is compared, and how closely.
struct Comparison {
  // The pixels of actual compared; empty: all of actual, whose size must then
  // be expected's. A pixel outside either picture counts as differing.
  Area area{};
  // Pixel (x, y) of actual is held to pixel (x - dx, y - dy) of expected.
  int dx = 0, dy = 0;
  // Pixels of actual left out.
  Area except{};
  // The largest difference allowed in one colour channel.
  int tolerance = 0;
  // Alpha compared too, always exactly; otherwise only the colour.
  bool alpha = false;
  // Colour left out where the expected alpha is 0: the colour under a fully
  // transparent pixel is arbitrary, and references disagree on it.
  bool colourWhereExpectedVisible = false;
};

// The whole picture, every bit of every pixel.
inline constexpr Comparison EveryBit{.alpha = true};

// All of expected, its top-left at (x, y) of actual; colour only.
constexpr Comparison PlacedAt(int x, int y, const Picture& expected) {
  return {.area = {x, y, expected.width, expected.height}, .dx = x, .dy = y};
}

struct Difference {
  long count = 0;     // pixels that differ
  long compared = 0;  // pixels compared
  int largest = 0;    // the largest difference of one channel
  // The first differing pixel, in actual's coordinates, with both values
  // (0 for a pixel outside its picture).
  int x = 0, y = 0;
  std::uint32_t actual = 0, expected = 0;
  bool sizesDiffer = false;
  std::string sizes;  // what differs, when the sizes do

  // "" when nothing differs; otherwise the count and the first pixel.
  std::string Describe() const;
};

Difference Compare(const Picture& actual, const Picture& expected, const Comparison& how = {});
// Every compared pixel of actual against one colour.
Difference CompareWithColour(const Picture& actual, std::uint32_t colour, const Comparison& how = {});

// Writes <stem>.actual.png, <stem>.expected.png and <stem>.diff.png, each the
// compared area (the expected one shifted by dx, dy); the difference is the
// expected picture dimmed, with each differing pixel in bright magenta.
// Pictures compared without alpha are written opaque. False if one failed.
bool WriteComparisonImages(const Picture& actual, const Picture& expected, const Comparison& how,
                           const std::string& stem);

// Success, or what Describe says, the pictures written (see above) under
// the test's temporary folder, named after the running test and `label`.
::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected, const Comparison& how = {},
                                      const std::string& label = "");
::testing::AssertionResult AllPixels(const Picture& actual, std::uint32_t colour, const Comparison& how = {},
                                     const std::string& label = "");

// 0xAARRGGBB.
std::string Hex(std::uint32_t pixel);

}  // namespace pixblock::test
