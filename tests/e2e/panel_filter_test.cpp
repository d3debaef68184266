// The panel and the channel filter: a resize through the X server anchors
// the panel to the bottom-right corner, a drag on its face moves it by the
// pointer's motion (the uncovered part shows the window colour again), and
// "Pick Image Color" with only "Green" ticked zeroes red and blue in the
// picture area.
#include <gtest/gtest.h>

#include "e2e_test.h"
#include "picture_compare.h"

namespace pixblock::e2e {

using test::Area;
using test::Picture;

namespace {

using PanelFilterTest = PixblockE2eTest;

Picture KeepChannels(Picture picture, std::uint32_t mask) {
  for (std::uint32_t& pixel : picture.pixels) pixel &= mask;
  return picture;
}

Area Moved(const Area& region, int dx, int dy) { return {region.x + dx, region.y + dy, region.width, region.height}; }

TEST_F(PanelFilterTest, ResizeAnchorsPanelDragMovesItGreenFilterKeepsGreen) {
  const Picture picture = BuiltinPicture();
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, picture));
  const Area start = layout::Panel;
  // The panel as drawn at its designed place; wherever it goes on the plain
  // window colour it must look the same.
  const Picture panelLook = Session().Client().Crop(start);

  const int clientWidth = 620, clientHeight = 430;
  Session().Windows().Resize(Session().MainWindow(), clientWidth, clientHeight + Session().MenuBarHeight());
  ASSERT_TRUE(WaitForClient("client area resized", [&](const Picture& client) {
    if (client.width == clientWidth && client.height == clientHeight) return std::string();
    return "client is " + std::to_string(client.width) + " x " + std::to_string(client.height);
  }));
  const Area anchored{clientWidth - layout::PanelRightGap, clientHeight - layout::PanelBottomGap, start.width,
                      start.height};
  ASSERT_TRUE(WaitForClientPixels("panel anchored bottom right", anchored.x, anchored.y, panelLook));

  // Press on the panel's empty face and drag up and left, clear of the picture.
  const int dx = -90, dy = -150;
  auto [pressX, pressY] = PanelToScreen(anchored, layout::EmptyFace);
  Session().Input().Drag(pressX, pressY, {{pressX + dx / 2, pressY + dy / 2}, {pressX + dx, pressY + dy}});
  const Area dropped = Moved(anchored, dx, dy);
  ASSERT_TRUE(WaitForClientPixels("panel moved by the pointer", dropped.x, dropped.y, panelLook));
  // What the panel uncovered: the strip right of its new place and the strip below it.
  const Area uncoveredRight{dropped.x + dropped.width, anchored.y, -dx, anchored.height};
  const Area uncoveredBelow{anchored.x, dropped.y + dropped.height, anchored.width + dx, -dy};
  ASSERT_TRUE(WaitForClient("uncovered area repainted", [&](const Picture& client) {
    std::string problem = test::CompareWithColour(client, layout::WindowColor, {.area = uncoveredRight}).Describe();
    return problem.empty() ? test::CompareWithColour(client, layout::WindowColor, {.area = uncoveredBelow}).Describe()
                           : problem;
  }));

  ClickPanel(dropped, layout::GreenBox);
  const Area greenBox{dropped.x + 59, dropped.y + 149, 57, 17};
  const Picture unticked = panelLook.Crop({59, 149, 57, 17});
  ASSERT_TRUE(WaitForClient("Green ticked", [&](const Picture& client) {
    return test::Compare(client, unticked, test::PlacedAt(greenBox.x, greenBox.y, unticked)).Describe().empty()
               ? "the box looks as before"
               : "";
  }));
  ClickPanel(dropped, layout::PickImageColor);
  ASSERT_TRUE(WaitForClientPixels("picture with only green kept", layout::PictureX, layout::PictureY,
                                  KeepChannels(picture, 0x00FF00)));
}

}  // namespace
}  // namespace pixblock::e2e
