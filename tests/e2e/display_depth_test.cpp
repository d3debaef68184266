// X servers of other depths. On a default visual of 8 bits Qt draws
// nothing and then crashes (exit 139); the program says so in one sentence
// before Qt starts and exits with 1. At 16 and 30 bits a pixel it shows the
// built-in picture in its colours, as closely as the depth can hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "e2e_test.h"
#include "picture_compare.h"
#include "wait_until.h"
#include "xvfb_server.h"

namespace pixblock::e2e {
namespace {

struct UndrawableVisual {
  const char* name;
  std::vector<std::string> serverOptions;  // Xvfb's, for a screen of depth 8
  const char* found;                       // what the sentence must say it found
  friend void PrintTo(const UndrawableVisual& c, std::ostream* out) { *out << c.name; }
};

class UndrawableVisualTest : public ::testing::TestWithParam<UndrawableVisual> {};

TEST_P(UndrawableVisualTest, SaysWhatItFoundAndNeedsInOneSentenceAndExitsWithOne) {
  const XvfbServer server(640, 480, 8, GetParam().serverOptions);
  // A program that starts its window anyway is ended by timeout (exit 124).
  const std::string seconds = std::to_string(DefaultDeadline.count() / 1000);
  const ToolResult result = RunTool({"timeout", seconds, PixblockBinary()}, server.Environment());
  EXPECT_EQ(result.exitCode, 1) << "stderr: " << result.err;
  EXPECT_EQ(result.out, "");
  ASSERT_FALSE(result.err.empty());
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(result.err.back(), '\n');
  const std::string opening = "pixblock cannot draw on the X display \"" + server.Display() + "\"";
  EXPECT_EQ(result.err.rfind(opening, 0), 0u) << result.err;
  EXPECT_NE(result.err.find(GetParam().found), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("needs a TrueColor or DirectColor visual of 15 bits or more"), std::string::npos)
      << result.err;
}

// Xvfb's default visual at depth 8 is PseudoColor (a palette); "-cc 4"
// makes it TrueColor, which has its colour in the pixel but too few bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndrawableVisualTest,
    ::testing::Values(UndrawableVisual{"PseudoColor", {}, "whose default visual is 8-bit PseudoColor"},
                      UndrawableVisual{"TrueColor", {"-cc", "4"}, "whose default visual is 8-bit TrueColor"}),
    [](const ::testing::TestParamInfo<UndrawableVisual>& info) { return std::string(info.param.name); });

struct Depth {
  int bits;
  // The largest difference a channel may show. At depth 16 the screen keeps
  // the top 5 bits of red and blue (6 of green), so up to 7 is lost. At
  // depth 30 each channel has 10 bits, which hold every 8-bit value, but
  // reading the screen back to 8 bits rounds some of them off by 1.
  int tolerance;
  friend void PrintTo(const Depth& c, std::ostream* out) { *out << c.bits << " bits"; }
};

class DepthTest : public PixblockE2eTest, public ::testing::WithParamInterface<Depth> {
 protected:
  PixblockSession::Options SessionOptions() const override { return {.depth = GetParam().bits}; }
};

// Every pixel must match. A window that showed nothing (0xF0F0F0) would
// match 22 of the picture's 113600 pixels within 7, and 2 within 1; with no
// tolerance at all, 112789 miss at depth 16 and 98055 at depth 30.
TEST_P(DepthTest, ShowsTheBuiltInPictureInItsColours) {
  const test::Picture expected = BuiltinPicture();
  test::Comparison how = test::PlacedAt(layout::PictureX, layout::PictureY, expected);
  how.tolerance = GetParam().tolerance;
  EXPECT_TRUE(WaitForClient("picture at depth " + std::to_string(GetParam().bits), [&](const test::Picture& client) {
    return test::Compare(client, expected, how).Describe();
  }));
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, ::testing::Values(Depth{16, 7}, Depth{30, 1}),
                         [](const ::testing::TestParamInfo<Depth>& info) {
                           return std::to_string(info.param.bits) + "Bits";
                         });

}  // namespace
}  // namespace pixblock::e2e
