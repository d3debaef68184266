// Selection, "Copy To" and "Test" with real X input: a left drag leaves an
// inverted outline, "Copy To" removes it and copies the block beside the
// picture, "Test" mirrors the picture area left to right and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_test.h"

namespace pixblock::e2e {
namespace {

using SelectionCopyTest = PixblockE2eTest;

// The one-pixel outline of columns left..right-1, rows top..bottom-1,
// inverted once per pixel, in picture coordinates.
Image WithInvertedOutline(Image picture, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = picture.Row(y);
    const bool edgeRow = y == top || y == bottom - 1;
    for (int x = left; x < right; ++x) {
      if (edgeRow || x == left || x == right - 1) row[x] ^= 0xFFFFFF;
    }
  }
  return picture;
}

Image MirroredLeftToRight(Image picture) {
  for (int y = 0; y < picture.height; ++y) {
    std::uint32_t* row = picture.Row(y);
    std::reverse(row, row + picture.width);
  }
  return picture;
}

TEST_F(SelectionCopyTest, DragOutlinesCopyToCopiesTheBlockTestMirrorsThePicture) {
  const Image picture = BuiltinPicture();
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, picture));

  // Client (20, 20) to (70, 50); the picture starts at client (10, 10).
  auto [fromX, fromY] = Session().ToScreen(20, 20);
  Session().Input().Drag(fromX, fromY, {{fromX + 25, fromY + 15}, {fromX + 50, fromY + 30}});
  ASSERT_TRUE(WaitForClientPixels("selection outline", layout::PictureX, layout::PictureY,
                                  WithInvertedOutline(picture, 10, 10, 60, 40)));

  ClickPanel(layout::Panel, layout::CopyTo);
  // The copy goes 5 pixels right of the 284-wide picture, level with its top.
  const Image block = picture.Crop(10, 10, 50, 30);
  ASSERT_TRUE(WaitForClientPixels("copy at (299, 10)", 299, 10, block));
  ASSERT_TRUE(
      WaitForClientPixels("picture without outline after Copy To", layout::PictureX, layout::PictureY, picture));

  ClickPanel(layout::Panel, layout::TestButton);
  ASSERT_TRUE(
      WaitForClientPixels("mirrored picture area", layout::PictureX, layout::PictureY, MirroredLeftToRight(picture)));
  EXPECT_TRUE(WaitForClientPixels("copy untouched by Test", 299, 10, block));
}

}  // namespace
}  // namespace pixblock::e2e
