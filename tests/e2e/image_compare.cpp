// See image_compare.h.
#include "image_compare.h"

#include <cstdio>

namespace pixblock::e2e {
namespace {

struct Tally {
  long count = 0;
  int firstX = 0, firstY = 0;
  std::uint32_t got = 0, wanted = 0;

  void Note(int x, int y, std::uint32_t actual, std::uint32_t expected) {
    if (count++ == 0) {
      firstX = x;
      firstY = y;
      got = actual;
      wanted = expected;
    }
  }
  std::string Describe(long total) const {
    if (count == 0) return "";
    return std::to_string(count) + " of " + std::to_string(total) + " pixels differ; the first at (" +
           std::to_string(firstX) + ", " + std::to_string(firstY) + ") is " + Hex(got) + ", expected " + Hex(wanted);
  }
};

bool Inside(const Image& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

}  // namespace

std::string Hex(std::uint32_t color) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

std::string DescribeDifference(const Image& actual, int x, int y, const Image& expected) {
  if (!Inside(actual, x, y) || !Inside(actual, x + expected.width - 1, y + expected.height - 1)) {
    return "the compared area lies outside the " + std::to_string(actual.width) + " x " +
           std::to_string(actual.height) + " image";
  }
  Tally tally;
  for (int row = 0; row < expected.height; ++row) {
    const std::uint32_t* got = actual.Row(y + row) + x;
    const std::uint32_t* wanted = expected.Row(row);
    for (int column = 0; column < expected.width; ++column) {
      if (got[column] != wanted[column]) tally.Note(x + column, y + row, got[column], wanted[column]);
    }
  }
  return tally.Describe(static_cast<long>(expected.pixels.size()));
}

std::string DescribeNonUniform(const Image& actual, const Region& region, std::uint32_t color) {
  return DescribeDifference(actual, region.x, region.y, Image(region.width, region.height, color));
}

}  // namespace pixblock::e2e
