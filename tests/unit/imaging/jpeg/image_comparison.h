// Test-only comparison of a decoded picture with its reference decode:
// per-sample tolerance, the first pixel beyond it and how many samples are,
// and on failure the actual and expected pictures written side by side as
// PPM files in a temporary folder.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/imaging/raster_image.h"

namespace pixblock::test {

struct Comparison {
  int maxDifference = 0;      // largest difference of one sample
  long differingSamples = 0;  // samples that differ at all
  long samplesOverTolerance = 0;
  long notOpaque = 0;  // pixels of actual whose top byte is not 0xFF
};

Comparison compare_pixels(const RasterImage& actual, const RasterImage& expected, int tolerance);

// Success when the sizes agree, every pixel of actual is opaque and no sample
// differs by more than tolerance; otherwise says where and writes the images,
// named after name.
testing::AssertionResult matches_reference(const RasterImage& actual, const RasterImage& expected, int tolerance,
                                           const std::string& name);

}  // namespace pixblock::test
