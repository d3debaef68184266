/*
 * Checks a decoded picture against its reference decode. Each 32-bit pixel is compared on its
 * three low bytes, and the top byte of the actual picture is checked for 0xFF. matches_reference
 * checks the sizes first and then counts differences with compare_pixels. Only on failure does it
 * find the first offending pixel and write both pictures to disk.
 */
#include "image_comparison.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "netpbm.h"

namespace pixblock::test {

namespace {

// Takes the byte at shift from each pixel and returns their absolute difference (0..255); e.g.
// 0xFF102030 against 0xFF0F2030 at shift 16 gives 0x10 - 0x0F = 1.
int sample_difference(std::uint32_t a, std::uint32_t b, int shift) {
  return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

std::string hex(std::uint32_t pixel) {
  std::ostringstream text;
  text << "0x" << std::hex << pixel;
  return text.str();
}

// The first pixel with a sample beyond tolerance, as "(x, y) actual vs expected".
std::string first_difference(const RasterImage& actual, const RasterImage& expected, int tolerance) {
  // Indexes expected with actual's indices, so it relies on the caller having checked that the
  // sizes agree; index i is pixel (i % width, i / width), e.g. i = 500 at width 227 is (46, 2).
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    std::uint32_t a = actual.pixels[i], e = expected.pixels[i];
    for (int shift : {0, 8, 16}) {
      if (sample_difference(a, e, shift) > tolerance) {
        std::ostringstream text;
        text << "(" << i % static_cast<std::size_t>(actual.width) << ", " << i / static_cast<std::size_t>(actual.width)
             << ") " << hex(a) << " vs " << hex(e);
        return text.str();
      }
    }
  }
  // Reached when the failure comes only from pixels that are not opaque.
  return "none";
}

std::string write_pair(const RasterImage& actual, const RasterImage& expected, const std::string& name) {
  // create_directories does not fail when the folder already exists; the returned path has no
  // extension, and the caller appends ".*.ppm".
  auto folder = std::filesystem::temp_directory_path() / "pixblock_jpeg_test";
  std::filesystem::create_directories(folder);
  write_ppm((folder / (name + ".actual.ppm")).string(), actual);
  write_ppm((folder / (name + ".expected.ppm")).string(), expected);
  return (folder / name).string();
}

}  // namespace

Comparison compare_pixels(const RasterImage& actual, const RasterImage& expected, int tolerance) {
  Comparison result;
  // Stops at the shorter of the two pixel arrays; alpha is never compared with expected, only
  // counted for actual.
  for (std::size_t i = 0; i < actual.pixels.size() && i < expected.pixels.size(); ++i) {
    if ((actual.pixels[i] >> 24) != 0xFF) ++result.notOpaque;
    for (int shift : {0, 8, 16}) {
      int difference = sample_difference(actual.pixels[i], expected.pixels[i], shift);
      if (difference > result.maxDifference) result.maxDifference = difference;
      if (difference > 0) ++result.differingSamples;
      // Strictly greater, so a tolerance of 0 demands equal samples.
      if (difference > tolerance) ++result.samplesOverTolerance;
    }
  }
  return result;
}

testing::AssertionResult matches_reference(const RasterImage& actual, const RasterImage& expected, int tolerance,
                                           const std::string& name) {
  if (actual.width != expected.width || actual.height != expected.height)
    return testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height << ", reference "
                                       << expected.width << "x" << expected.height;
  Comparison comparison = compare_pixels(actual, expected, tolerance);
  // Sample differences within tolerance do not count as a failure.
  if (comparison.samplesOverTolerance == 0 && comparison.notOpaque == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << name << ": " << comparison.samplesOverTolerance
                                     << " samples differ by more than " << tolerance << " (largest "
                                     << comparison.maxDifference << "), first at "
                                     << first_difference(actual, expected, tolerance) << "; " << comparison.notOpaque
                                     << " pixels not opaque; images: " << write_pair(actual, expected, name)
                                     << ".*.ppm";
}

}  // namespace pixblock::test
