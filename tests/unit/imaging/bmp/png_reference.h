// Test helpers shared by the decoder tests: reading corpus files, loading
// reference PNGs (any PNG colour type, as 0xAARRGGBB) and comparing decoded
// pictures with them, writing both images for a look when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::testing {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// A decode of a corpus file, or the message of its failure; every failure
// must be one of the error classes the failure table names.
struct Outcome {
  std::optional<RasterImage> image;
  std::string message;
};

template <class Decoder>
Outcome DecodeFile(const std::string& path, Decoder decode) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  EXPECT_FALSE(bytes.empty()) << path;
  try {
    return {decode(bytes), ""};
  } catch (const EReadError& e) {
    return {std::nullopt, e.Message()};
  } catch (const EInvalidGraphic& e) {
    return {std::nullopt, e.Message()};
  } catch (const EOutOfResources& e) {
    return {std::nullopt, e.Message()};
  }
}

struct ReferenceImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

std::optional<ReferenceImage> LoadPng(const std::string& path);

// Writes the picture as RGBA (alpha 255 where the picture has none).
void SavePng(const std::string& path, const RasterImage& image);

enum class AlphaRule {
  // Opaque picture against an opaque reference: every pixel's colour.
  Opaque,
  // Opaque picture against a reference with transparency (a bitmap whose
  // alpha bits we do not show): colour where the reference is not fully
  // transparent, since the colour under alpha 0 is arbitrary.
  ColourWhereReferenceVisible,
  // Picture with alpha: alpha exactly everywhere, colour where alpha > 0.
  ColourAndAlpha,
};

// Passes when every compared channel differs by at most tolerance. On a
// failure names the first differing pixel and the count, and writes
// <name>.actual.png and <name>.expected.png to the test's temporary folder.
::testing::AssertionResult MatchesReference(const RasterImage& actual, const ReferenceImage& expected, int tolerance,
                                            AlphaRule rule, const std::string& name);

}  // namespace pixblock::testing
