// Selection, "Copy To" and "Test" with real X input: a left drag leaves an
// inverted outline, "Copy To" removes it and copies the block beside the
// picture, "Test" mirrors the picture area left to right and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_test.h"

namespace pixblock::e2e {

using test::Picture;

namespace {

using SelectionCopyTest = PixblockE2eTest;

TEST_F(SelectionCopyTest, DragOutlinesCopyToCopiesTheBlockTestMirrorsThePicture) {
  const Picture picture = BuiltinPicture();
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, picture));

  // Client (20, 20) to (70, 50); the picture starts at client (10, 10).
  auto [fromX, fromY] = Session().ToScreen(20, 20);
  Session().Input().Drag(fromX, fromY, {{fromX + 25, fromY + 15}, {fromX + 50, fromY + 30}});
  ASSERT_TRUE(WaitForClientPixels("selection outline", layout::PictureX, layout::PictureY,
                                  test::WithInvertedOutline(picture, {10, 10, 50, 30})));

  ClickPanel(layout::Panel, layout::CopyTo);
  // The copy goes 5 pixels right of the 284-wide picture, level with its top.
  const Picture block = picture.Crop({10, 10, 50, 30});
  ASSERT_TRUE(WaitForClientPixels("copy at (299, 10)", 299, 10, block));
  ASSERT_TRUE(
      WaitForClientPixels("picture without outline after Copy To", layout::PictureX, layout::PictureY, picture));

  ClickPanel(layout::Panel, layout::TestButton);
  ASSERT_TRUE(WaitForClientPixels("mirrored picture area", layout::PictureX, layout::PictureY,
                                  test::MirroredLeftToRight(picture)));
  EXPECT_TRUE(WaitForClientPixels("copy untouched by Test", 299, 10, block));
}

}  // namespace
}  // namespace pixblock::e2e
