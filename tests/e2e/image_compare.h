// Pixel comparisons that say what differs: the count of differing pixels
// and the first of them, with both colours, or an empty string when the
// pixels agree.
#pragma once

#include <cstdint>
#include <string>

#include "image.h"

namespace pixblock::e2e {

struct Region {
  int x = 0, y = 0, width = 0, height = 0;
};

// actual's pixels from (x, y), over expected's size, against expected.
std::string DescribeDifference(const Image& actual, int x, int y, const Image& expected);
// Every pixel of the region of actual against one colour.
std::string DescribeNonUniform(const Image& actual, const Region& region, std::uint32_t color);

std::string Hex(std::uint32_t color);

}  // namespace pixblock::e2e
