// The program's own pixels as the tests' pictures: a decoded RasterImage
// and a drawing surface's buffer; for the decoder tables, a corpus file
// decoded or refused, and the reference comparison under each rule for
// alpha.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::test {

// Alpha, where the image has it, as each pixel's top byte; otherwise the
// pixels as they are, so the 0 of a row a JPEG decode never reached stays
// visible as not opaque.
Picture ToPicture(const RasterImage& image);
// The buffer's rows, as they are.
Picture ToPicture(const PixelBuffer& buffer);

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

// The picture must have alpha exactly when the rule compares it; then every
// compared channel within tolerance (see SamePixels).
::testing::AssertionResult MatchesReference(const RasterImage& actual, const Picture& expected, int tolerance,
                                            AlphaRule rule, const std::string& name);

}  // namespace pixblock::test
