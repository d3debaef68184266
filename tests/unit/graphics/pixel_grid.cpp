/*
 * Builds test pixel grids, either opaque black or seeded random opaque colours, and compares two
 * pixel vectors. On a mismatch it reports how many pixels differ, plus the position and hex values
 * of the first one.
 */
#include "pixel_grid.h"

#include <iomanip>
#include <sstream>

namespace pixblock::testing {

PixelGrid::PixelGrid(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u) {}

PixelGrid PixelGrid::Random(int w, int h, std::mt19937& random) {
  PixelGrid grid(w, h);
  // The top byte is forced to 0xFF, so only the low 24 bits come from the engine.
  for (std::uint32_t& p : grid.pixels) p = 0xFF000000u | (random() & 0x00FFFFFFu);
  return grid;
}

::testing::AssertionResult SamePixels(const std::vector<std::uint32_t>& actual,
                                      const std::vector<std::uint32_t>& expected, int width) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << "sizes differ: " << actual.size() << " and " << expected.size();
  std::size_t first = actual.size(), count = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    // Only the first mismatch's index is kept, while the count keeps growing.
    if (count++ == 0) first = i;
  }
  if (count == 0) return ::testing::AssertionSuccess();
  std::ostringstream out;
  // The flat index is split by row width, so with width 8, index 19 is reported as (3, 2).
  out << count << " pixel(s) differ; the first at (" << first % width << ", " << first / width << "): 0x" << std::hex
      << std::setw(8) << std::setfill('0') << actual[first] << ", expected 0x" << std::setw(8) << expected[first];
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace pixblock::testing
