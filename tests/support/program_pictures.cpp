// See program_pictures.h.
#include "program_pictures.h"

#include <algorithm>

#include "picture_compare.h"

namespace pixblock::test {

Picture ToPicture(const RasterImage& image) {
  // The decoded pixels are copied into 32-bit words; a count other than width * height throws in
  // the Picture constructor.
  Picture picture(image.width, image.height, std::vector<std::uint32_t>(image.pixels.begin(), image.pixels.end()));
  if (image.alpha.empty()) return picture;
  // Alpha is read index for index with the pixels and replaces each top byte.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = (picture.pixels[i] & 0x00FFFFFFu) | (std::uint32_t{image.alpha[i]} << 24);
  return picture;
}

Picture ToPicture(const PixelBuffer& buffer) {
  Picture picture(buffer.width, buffer.height);
  // Copies the first width pixels of each buffer row into the matching picture row.
  for (int y = 0; y < buffer.height; ++y) std::copy_n(buffer.Row(y), buffer.width, picture.Row(y));
  return picture;
}

::testing::AssertionResult MatchesReference(const RasterImage& actual, const Picture& expected, int tolerance,
                                            AlphaRule rule, const std::string& name) {
  const bool withAlpha = rule == AlphaRule::ColourAndAlpha;
  // ColourAndAlpha needs one alpha byte for each pixel; the other two rules need none at all.
  if (withAlpha && actual.alpha.size() != actual.pixels.size())
    return ::testing::AssertionFailure() << name << ": no alpha decoded";
  if (!withAlpha && !actual.alpha.empty()) return ::testing::AssertionFailure() << name << ": unexpected alpha";
  Comparison how;
  how.tolerance = tolerance;
  how.alpha = withAlpha;
  // Both ColourWhereReferenceVisible and ColourAndAlpha ignore colour where the reference alpha is
  // 0.
  how.colourWhereExpectedVisible = rule != AlphaRule::Opaque;
  return SamePixels(ToPicture(actual), expected, how, name);
}

}  // namespace pixblock::test
