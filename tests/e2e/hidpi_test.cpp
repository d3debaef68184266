// The program at Qt's scale factor 2: the window comes up twice as large,
// every client pixel is shown as a sharp 2 x 2 block (never smoothed), and
// input still works in client pixels. A selection, "Copy To" and "Test"
// are checked on the screenshot, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_test.h"
#include "picture_files.h"

namespace pixblock::e2e {

using test::Picture;

namespace {

constexpr int Scale = 2;

class HiDpiTest : public PixblockE2eTest {
 protected:
  PixblockSession::Options SessionOptions() const override { return {Scale}; }
};

// Each pixel as a Scale x Scale block: what nearest-neighbour scaling shows.
Picture Blocks(const Picture& image) {
  Picture scaled(image.width * Scale, image.height * Scale);
  for (int y = 0; y < scaled.height; ++y) {
    const std::uint32_t* source = image.Row(y / Scale);
    std::uint32_t* row = scaled.Row(y);
    for (int x = 0; x < scaled.width; ++x) row[x] = source[x / Scale];
  }
  return scaled;
}

TEST_F(HiDpiTest, WindowIsTwiceAsLargeAndShowsEveryPixelAsATwoByTwoBlock) {
  const Picture picture = BuiltinPicture();
  const int pictureX = layout::PictureX * Scale, pictureY = layout::PictureY * Scale;
  ASSERT_TRUE(WaitForClientPixels("picture in 2 x 2 blocks", pictureX, pictureY, Blocks(picture)));
  const WindowGeometry outer = Session().Outer();
  EXPECT_EQ(outer.x, layout::ScreenX * Scale);
  EXPECT_EQ(outer.y, layout::ScreenY * Scale);
  const Picture client = Session().Client();
  EXPECT_EQ(client.width, layout::ClientWidth * Scale);
  EXPECT_EQ(client.height, layout::ClientHeight * Scale);
  test::WritePng(ArtifactPath("scale-2-client"), client);  // kept for a look at the doubled window

  // Client (20, 20) to (70, 50), as in the unscaled test: the same pixels
  // are selected, each edge two screen pixels thick.
  auto [fromX, fromY] = Session().ToScreen(20, 20);
  auto [toX, toY] = Session().ToScreen(70, 50);
  Session().Input().Drag(fromX, fromY, {{(fromX + toX) / 2, (fromY + toY) / 2}, {toX, toY}});
  ASSERT_TRUE(WaitForClientPixels("selection outline in blocks", pictureX, pictureY,
                                  Blocks(test::WithInvertedOutline(picture, {10, 10, 50, 30}))));

  ClickPanel(layout::Panel, layout::CopyTo);
  const Picture block = Blocks(picture.Crop({10, 10, 50, 30}));
  ASSERT_TRUE(WaitForClientPixels("copy at client (299, 10)", 299 * Scale, 10 * Scale, block));

  ClickPanel(layout::Panel, layout::TestButton);
  ASSERT_TRUE(WaitForClientPixels("mirrored picture in blocks", pictureX, pictureY,
                                  Blocks(test::MirroredLeftToRight(picture))));
  test::WritePng(ArtifactPath("scale-2-after-test"), Session().Client());
}

}  // namespace
}  // namespace pixblock::e2e
