// See picture_compare.h.
#include "picture_compare.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "picture_files.h"

namespace pixblock::test {
namespace {

// An empty area means all of actual; by the time Compare uses this, it has already required equal
// sizes for that case.
Area ComparedArea(const Picture& actual, const Comparison& how) { return how.area.Empty() ? actual.Whole() : how.area; }

// Used only to report the first difference, so a position outside a picture reads as 0 instead of
// indexing past it.
std::uint32_t PixelOrZero(const Picture& picture, int x, int y) {
  return picture.Contains(x, y) ? picture.At(x, y) : 0;
}

// How far apart two pixels are under the rule, -1 where the alpha differs
// and alpha counts (alpha has no tolerance).
int PixelDifference(std::uint32_t actual, std::uint32_t expected, const Comparison& how) {
  // Any alpha mismatch gives -1 before tolerance is looked at; for example, alpha 0xFF against
  // 0xFE still fails with tolerance 9.
  if (how.alpha && (actual >> 24) != (expected >> 24)) return -1;
  if (how.colourWhereExpectedVisible && (expected >> 24) == 0) return 0;
  int worst = 0;
  // Shifts 0, 8 and 16 are blue, green and red; for example, 0xFF102040 against 0xFF102042 gives
  // 2.
  for (int shift = 0; shift < 24; shift += 8)
    worst = std::max(
        worst, std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)));
  return worst;
}

// Whether pixel (x, y) of actual differs from its expected pixel; its
// difference goes to `worst`.
bool Differs(const Picture& actual, const Picture& expected, int x, int y, const Comparison& how, int& worst) {
  const int ex = x - how.dx, ey = y - how.dy;
  // A pixel with no partner in either picture counts as 255 and always differs, even where a
  // zero-filled crop would have matched it.
  if (!actual.Contains(x, y) || !expected.Contains(ex, ey)) {
    worst = 255;
    return true;
  }
  const std::uint32_t a = actual.At(x, y), e = expected.At(ex, ey);
  const int difference = PixelDifference(a, e, how);
  // For an alpha mismatch the size recorded is the alpha difference itself, so Difference::largest
  // reports alpha too.
  worst = difference < 0 ? std::abs(static_cast<int>(a >> 24) - static_cast<int>(e >> 24)) : difference;
  // Tolerance is inclusive: a channel difference equal to it passes.
  return difference < 0 || difference > how.tolerance;
}

// The comparison with a one-colour picture of the compared area's size.
Comparison OverUniform(const Picture& actual, const Comparison& how) {
  // The uniform picture is the area's size with its origin at 0, 0, so dx and dy become the area's
  // corner; for area {1, 0, 2, 2}, actual pixel (2, 1) meets uniform pixel (1, 1).
  Comparison over = how;
  over.area = ComparedArea(actual, how);
  over.dx = over.area.x;
  over.dy = over.area.y;
  return over;
}

Picture Opaque(Picture picture) {
  // Sets alpha to 0xFF, so written pictures show the colour of pixels whose alpha was never
  // compared.
  for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
  return picture;
}

// <temporary folder>/pixblock_pictures/<suite>.<test>[-label], safe as a file name.
std::string FailureStem(const std::string& label) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside_a_test";
  if (!label.empty()) name += "-" + label;
  // Every character but letters, digits, dots and dashes becomes '_'; for example, a parameterised
  // name such as "Files/3" becomes "Files_3".
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "pixblock_pictures";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

}  // namespace

std::string Hex(std::uint32_t pixel) {
  char text[16];
  // Sixteen bytes hold "0x", eight hex digits and the terminator.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(pixel));
  return text;
}

std::string Difference::Describe() const {
  // The size message takes precedence; count stays 0 in that case.
  if (sizesDiffer) return sizes;
  if (count == 0) return "";
  return std::to_string(count) + " of " + std::to_string(compared) + " pixels differ; the first at (" +
         std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(actual) + ", expected " + Hex(expected) +
         " (0xAARRGGBB); the largest channel difference is " + std::to_string(largest);
}

Difference Compare(const Picture& actual, const Picture& expected, const Comparison& how) {
  Difference result;
  // Sizes must agree only for a whole-picture comparison; with an explicit area, pixels beyond
  // either picture differ one by one through Differs.
  if (how.area.Empty() && (actual.width != expected.width || actual.height != expected.height)) {
    result.sizesDiffer = true;
    result.sizes = "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", expected " +
                   std::to_string(expected.width) + " x " + std::to_string(expected.height);
    return result;
  }
  const Area area = ComparedArea(actual, how);
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) {
      // Excluded pixels are skipped before counting, so they add to neither compared nor count.
      if (how.except.Contains(x, y)) continue;
      ++result.compared;
      int worst = 0;
      const bool differs = Differs(actual, expected, x, y, how, worst);
      // largest also grows from pixels within tolerance, so it can be nonzero when count is 0.
      result.largest = std::max(result.largest, worst);
      // The count is tested before it is incremented, so only the first differing pixel in row
      // order records its position and values.
      if (!differs || result.count++ > 0) continue;
      result.x = x;
      result.y = y;
      result.actual = PixelOrZero(actual, x, y);
      result.expected = PixelOrZero(expected, x - how.dx, y - how.dy);
    }
  return result;
}

Difference CompareWithColour(const Picture& actual, std::uint32_t colour, const Comparison& how) {
  const Comparison over = OverUniform(actual, how);
  return Compare(actual, Picture(over.area.width, over.area.height, colour), over);
}

bool WriteComparisonImages(const Picture& actual, const Picture& expected, const Comparison& how,
                           const std::string& stem) {
  const Area area = ComparedArea(actual, how);
  Picture actualPart = actual.Crop(area);
  // The expected crop is shifted back by dx, dy, so both crops line up pixel for pixel with the
  // difference picture.
  Picture expectedPart = expected.Crop({area.x - how.dx, area.y - how.dy, area.width, area.height});
  Picture difference(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      int worst = 0;
      // Excluded pixels are never marked, matching what Compare counts.
      const bool differs =
          !how.except.Contains(area.x + x, area.y + y) && Differs(actual, expected, area.x + x, area.y + y, how, worst);
      // A quarter of each channel: the picture stays recognisable and the
      // magenta of a differing pixel stands out against it.
      difference.At(x, y) = differs ? 0xFFFF00FFu : 0xFF000000u | ((expectedPart.At(x, y) >> 2) & 0x003F3F3Fu);
    }
  if (!how.alpha) {
    actualPart = Opaque(std::move(actualPart));
    expectedPart = Opaque(std::move(expectedPart));
  }
  // Each write is its own statement, so a failed one does not stop the others, as && would.
  const bool a = WritePng(stem + ".actual.png", actualPart);
  const bool e = WritePng(stem + ".expected.png", expectedPart);
  const bool d = WritePng(stem + ".diff.png", difference);
  return a && e && d;
}

::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected, const Comparison& how,
                                      const std::string& label) {
  const Difference difference = Compare(actual, expected, how);
  const std::string problem = difference.Describe();
  if (problem.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  if (!label.empty()) failure << label << ": ";
  failure << problem;
  // On a size mismatch no pictures are written, and the message ends with the sizes.
  if (difference.sizesDiffer) return failure;
  const std::string stem = FailureStem(label);
  // The suffix naming the files is added only when all three writes succeeded; the support test
  // reads the stem back from it.
  if (WriteComparisonImages(actual, expected, how, stem))
    failure << "; pictures in " << stem << ".{actual,expected,diff}.png";
  return failure;
}

::testing::AssertionResult AllPixels(const Picture& actual, std::uint32_t colour, const Comparison& how,
                                     const std::string& label) {
  // Builds the same uniform expected picture and shift as CompareWithColour, but reports through
  // SamePixels.
  const Comparison over = OverUniform(actual, how);
  return SamePixels(actual, Picture(over.area.width, over.area.height, colour), over, label);
}

}  // namespace pixblock::test
