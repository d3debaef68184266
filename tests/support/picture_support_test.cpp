// The shared picture helpers themselves: a comparison that passed what it
// should catch would make every pixel test in the tree vacuous, and a reader
// that garbled a reference would fail them all for the wrong reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "picture.h"
#include "picture_compare.h"
#include "picture_files.h"

namespace pixblock::test {
namespace {

// 4 x 3, every pixel different and opaque.
Picture Sample() {
  Picture picture(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) picture.At(x, y) = 0xFF000000u | (0x10u * x) << 16 | (0x20u * y) << 8 | 0x40u;
  return picture;
}

// Returns a changed copy, so each case builds on the sample without altering it.
Picture With(Picture picture, int x, int y, std::uint32_t pixel) {
  picture.At(x, y) = pixel;
  return picture;
}

TEST(Compare, CountsWhatTheRuleCatchesAndNamesTheFirst) {
  const Picture sample = Sample();
  // base + 2 raises blue by 2, base + 0x10000 raises red by 1, and base - 0x01000000 lowers alpha
  // by 1.
  const std::uint32_t base = sample.At(2, 1);
  struct Case {
    const char* what;
    Picture actual;
    Comparison how;
    long count;
    int x, y;  // of the first difference, when count > 0
  };
  // In "two differ", (3, 0) comes before (1, 2) in row order, so it is the first difference
  // reported; "outside the area" changes x 2, which the area {0, 0, 2, 3} leaves out.
  const Case cases[] = {
      {"the same", sample, {}, 0, 0, 0},
      {"blue 2 off, tolerance 1", With(sample, 2, 1, base + 2), {.tolerance = 1}, 1, 2, 1},
      {"blue 2 off, tolerance 2", With(sample, 2, 1, base + 2), {.tolerance = 2}, 0, 0, 0},
      {"red 1 off", With(sample, 2, 1, base + 0x10000), {}, 1, 2, 1},
      {"two differ", With(With(sample, 3, 0, 0xFF000000u), 1, 2, 0xFF000000u), {}, 2, 3, 0},
      {"alpha, colour only", With(sample, 2, 1, base & 0x00FFFFFFu), {}, 0, 0, 0},
      {"alpha, every bit", With(sample, 2, 1, base & 0x00FFFFFFu), EveryBit, 1, 2, 1},
      {"alpha has no tolerance", With(sample, 2, 1, base - 0x01000000u), {.tolerance = 9, .alpha = true}, 1, 2, 1},
      {"inside except", With(sample, 2, 1, 0), {.except = {2, 1, 1, 1}}, 0, 0, 0},
      {"outside the area", With(sample, 2, 1, 0), {.area = {0, 0, 2, 3}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Difference difference = Compare(c.actual, sample, c.how);
    EXPECT_EQ(difference.count, c.count);
    // Describe must be empty exactly when nothing differs.
    EXPECT_EQ(difference.Describe().empty(), c.count == 0) << difference.Describe();
    if (c.count == 0) continue;
    EXPECT_EQ(difference.x, c.x);
    EXPECT_EQ(difference.y, c.y);
    EXPECT_EQ(difference.actual, c.actual.At(c.x, c.y));
    EXPECT_EQ(difference.expected, sample.At(c.x, c.y));
  }
}

TEST(Compare, ColourUnderATransparentReferencePixelIsLeftOut) {
  const Picture opaque = Sample();
  const Picture reference = With(opaque, 1, 1, 0x00123456u);  // transparent, another colour
  const Comparison visible{.colourWhereExpectedVisible = true};
  // With the flag, the colour under the transparent reference pixel is ignored, yet a change at
  // (0, 0) still counts, and without the flag (1, 1) differs.
  EXPECT_EQ(Compare(opaque, reference, visible).count, 0);
  EXPECT_EQ(Compare(With(opaque, 0, 0, 0xFF000000u), reference, visible).count, 1);
  EXPECT_EQ(Compare(opaque, reference).count, 1);
}

TEST(Compare, PlacedPicturesAreShiftedAndWhatLiesOutsideDiffers) {
  const Picture screen = Sample();
  const Picture part = screen.Crop({1, 1, 2, 2});
  // Placed at (1, 1), the crop matches; placed at (0, 1), every red channel is off by 0x10, so all
  // 4 pixels differ.
  EXPECT_EQ(Compare(screen, part, PlacedAt(1, 1, part)).count, 0);
  EXPECT_EQ(Compare(screen, part, PlacedAt(0, 1, part)).count, 4);
  // Half of it past the right edge: its right pixel cannot match, even
  // though Crop filled it with 0.
  const Picture edge = screen.Crop({3, 0, 2, 1});
  // The area's second pixel is at x 4, outside the 4-wide screen, so it differs although the crop
  // holds 0 there.
  EXPECT_EQ(Compare(screen, edge, PlacedAt(3, 0, edge)).count, 1);
  // Alpha is not compared by default, so the opaque 0xFFF0F0F0 matches the colour 0xF0F0F0
  // throughout the area.
  EXPECT_EQ(CompareWithColour(Picture(3, 2, 0xFFF0F0F0u), 0xF0F0F0, {.area = {1, 0, 2, 2}}).count, 0);
  EXPECT_EQ(CompareWithColour(With(Picture(3, 2), 2, 1, 1), 0, {.area = {1, 0, 2, 2}}).count, 1);
}

TEST(Compare, PicturesOfTwoSizesNeverMatchWhole) {
  const Difference difference = Compare(Picture(3, 2), Picture(2, 3));
  EXPECT_TRUE(difference.sizesDiffer);
  EXPECT_EQ(difference.Describe(), "size 3 x 2, expected 2 x 3");
}

TEST(SamePixels, AFailureWritesTheThreePicturesForALook) {
  const Picture expected = Sample();
  const Picture actual = With(expected, 1, 2, 0xFFFFFFFFu);
  const auto result = SamePixels(actual, expected, {}, "look");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("1 of 12 pixels differ; the first at (1, 2) is 0xFFFFFFFF"), std::string::npos) << message;
  // The message ends with "<stem>.{actual,expected,diff}.png" after its last space; the stem is
  // the text after that space, cut by the suffix's length.
  const std::string stem =
      message.substr(message.rfind(" ") + 1,
                     message.size() - message.rfind(" ") - 1 - std::string(".{actual,expected,diff}.png").size());
  const auto shownActual = ReadPng(stem + ".actual.png");
  const auto shownExpected = ReadPng(stem + ".expected.png");
  const auto difference = ReadPng(stem + ".diff.png");
  ASSERT_TRUE(shownActual && shownExpected && difference) << stem;
  // The sample is opaque, so making it opaque changes nothing and the PNG gives the pixels back
  // exactly.
  EXPECT_EQ(shownActual->pixels, actual.pixels);
  EXPECT_EQ(shownExpected->pixels, expected.pixels);
  // Only the changed pixel is magenta; the others are the dimmed expected picture.
  EXPECT_EQ(difference->At(1, 2), 0xFFFF00FFu);
  EXPECT_NE(difference->At(0, 0), 0xFFFF00FFu);
}

TEST(PictureFiles, PpmAndPngGiveBackWhatWasWritten) {
  const std::string folder = ::testing::TempDir();
  const Picture opaque = Sample();
  ASSERT_TRUE(WritePpm(folder + "support_test.ppm", opaque));
  const auto ppm = ReadNetpbm(folder + "support_test.ppm");
  ASSERT_TRUE(ppm);
  EXPECT_EQ(ppm->pixels, opaque.pixels);

  // The PNG must keep alpha 0x80, which the PPM drops.
  const Picture translucent = With(opaque, 3, 2, 0x80123456u);
  ASSERT_TRUE(WritePng(folder + "support_test.png", translucent));
  const auto png = ReadPng(folder + "support_test.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->pixels, translucent.pixels);
}

TEST(PictureFiles, NetpbmReadsGreyAndRefusesWhatItCannotRead) {
  // Thirteen bytes: eleven of header and two grey samples.
  EXPECT_EQ(DecodeNetpbm(std::string("P5 2 1 255\n\x07\xF0", 13)).pixels,
            (std::vector<std::uint32_t>{0xFF070707u, 0xFFF0F0F0u}));
  EXPECT_EQ(DecodeNetpbm("P6\n# a comment\n1 1\n255\nabc").pixels, std::vector<std::uint32_t>{0xFF616263u});
  // In order: a maximum of 65535 exceeds MaxSide; three bytes are short of two RGB pixels; P3 is
  // not a binary form; width 99999 exceeds MaxSide.
  for (const char* bad : {"P6 1 1 65535\nabcdef", "P6 2 1 255\nabc", "P3 1 1 255\n1 2 3", "P6 99999 1 255\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DecodeNetpbm(bad), std::runtime_error);
  }
  // A missing file gives an empty result rather than a throw.
  EXPECT_FALSE(ReadNetpbm(::testing::TempDir() + "no_such_reference.ppm"));
}

}  // namespace
}  // namespace pixblock::test
