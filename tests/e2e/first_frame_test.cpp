// The whole first frame of the window, menu bar included, pixel for pixel
// as the reference data/first_frame.png holds it: the window with the
// built-in picture as this test's Xvfb shows it, its text in the fonts
// scripts/setup installs. The test saves the frame it saw when the two
// differ (and when the reference is missing); after a deliberate change to
// what the window shows, that saved frame is the new reference.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e_test.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "wait_until.h"

namespace pixblock::e2e {
namespace {

using FirstFrameTest = PixblockE2eTest;

TEST_F(FirstFrameTest, WholeWindowIsTheReferenceFrame) {
  const std::string reference = std::string(PIXBLOCK_SOURCE_DIR) + "/tests/e2e/data/first_frame.png";
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, BuiltinPicture()));
  auto window = [this] {
    const WindowGeometry outer = Session().Outer();
    return Session().Screen().Crop({outer.x, outer.y, outer.width, outer.height});
  };
  test::Picture shown = window();
  const std::optional<test::Picture> expected = test::ReadPng(reference);
  if (!expected) {
    test::WritePng(ArtifactPath("window"), shown);
    FAIL() << "no reference frame at " << reference << " (this run's frame: " << ArtifactPath("window") << ")";
  }
  // The picture can show a moment before the last of the controls is drawn.
  WaitUntil([&] {
    shown = window();
    return test::Compare(shown, *expected).Describe().empty();
  });
  EXPECT_TRUE(test::SamePixels(shown, *expected, {}, "window"));
}

}  // namespace
}  // namespace pixblock::e2e
