// The handlers' arithmetic on corners, sizes and panel positions at the
// extremes of 32 bits, as a mouse far outside the window can deliver them.
// Overflow shows as a sanitizer report (the sanitizer run) or as pixels and
// positions that are wrong here.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "mainwindow/panel_placement.h"
#include "picture/block_copy.h"
#include "picture/selection.h"
#include "platform/controls/control.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "program_pictures.h"

namespace pixblock {
namespace {

// A 12 x 8 window of distinct pixels with a canvas on it.
struct Screen {
  Screen() : surface([](const TRect&) {}), canvas(&surface) {
    surface.Resize(Width, Height, clBtnFace);
    PixelBuffer b = surface.Buffer();
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) b.Row(y)[x] = 0x00102030u + static_cast<std::uint32_t>(y * 16 + x);
  }
  test::Picture Pixels() { return test::ToPicture(surface.Buffer()); }
  static constexpr int Width = 12, Height = 8;
  Surface surface;
  TCanvas canvas;
};

// Pixels that differ from before, as (x, y) pairs.
std::vector<std::pair<int, int>> Changed(const test::Picture& before, const test::Picture& after) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x)
      if (before.At(x, y) != after.At(x, y)) out.emplace_back(x, y);
  return out;
}

// Drag from the first corner to the second: the outline shows its visible
// part exactly, and "Clear Rectangle" then restores every pixel.
TEST(CoordinateExtremes, SelectionOutlineAtAnyCornersIsExactAndUndoable) {
  const int corners[][4] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
      {INT_MIN, 3, INT_MAX, 3},
      {5, INT_MIN, 5, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {2, 2, INT_MAX, INT_MAX},
  };
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " - " << c[2] << "," << c[3]);
    Screen screen;
    const test::Picture before = screen.Pixels();
    const Selection s = FinishSelection(
        screen.canvas, FollowPointer(screen.canvas, StartSelection(screen.canvas, c[0], c[1]), c[2], c[3]));
    if (c[0] == 2) {
      // Row 2 from x = 2 and column 2 from y = 2; the far edges are off-screen.
      std::vector<std::pair<int, int>> expected;
      for (int x = 2; x < Screen::Width; ++x) expected.emplace_back(x, 2);
      for (int y = 3; y < Screen::Height; ++y) expected.emplace_back(2, y);
      std::sort(expected.begin(), expected.end(),
                [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
      EXPECT_EQ(Changed(before, screen.Pixels()), expected);
    }
    ToggleOutline(screen.canvas, s);
    const auto changed = Changed(before, screen.Pixels());
    EXPECT_TRUE(changed.empty()) << changed.size() << " pixels still changed";
  }
}

// "Copy To" after a selection: the outline is removed and the copy lands at
// W + 15, here always off this 12 x 8 window, so every pixel is as before.
TEST(CoordinateExtremes, BlockCopyWithExtremeCornersOrPictureWidthStaysInRange) {
  struct Case {
    int corners[4];
    int pictureWidth;
  };
  const Case cases[] = {
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0},
      {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, INT_MAX},
      {{1, 1, 4, 4}, INT_MAX},
      {{1, 1, 4, 4}, INT_MIN},
      {{4, 4, 1, 1}, -40},
      {{INT_MAX, 0, INT_MIN, 5}, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "corners " << c.corners[0] << "," << c.corners[1] << " - " << c.corners[2] << ","
                                    << c.corners[3] << ", W " << c.pictureWidth);
    Screen screen;
    const test::Picture before = screen.Pixels();
    const Selection dragged = FinishSelection(
        screen.canvas, FollowPointer(screen.canvas, StartSelection(screen.canvas, c.corners[0], c.corners[1]),
                                     c.corners[2], c.corners[3]));
    const Selection s = CopyBlockBeside(screen.canvas, dragged, c.pictureWidth);
    EXPECT_LE(s.StartX, s.EndX);  // the corners are put in order, whatever their values
    EXPECT_LE(s.StartY, s.EndY);
    const auto changed = Changed(before, screen.Pixels());
    EXPECT_TRUE(changed.empty()) << changed.size() << " pixels changed";
  }
}

TEST(CoordinateExtremes, PanelKeepsItsSizeWhereverItIsDraggedOrAnchored) {
  TControl panel(nullptr);
  panel.SetBounds(100, 50, 150, 200);
  PanelGrab grab = GrabPanel(INT_MIN, INT_MIN);
  DragPanel(panel, grab, INT_MAX, INT_MAX);  // 2^32 - 1 to the right and down
  EXPECT_EQ(panel.Width, 150);
  EXPECT_EQ(panel.Height, 200);
  EXPECT_EQ(panel.Left, INT_MAX - 150);
  EXPECT_EQ(panel.Top, INT_MAX - 200);
  grab = GrabPanel(INT_MAX, INT_MAX);
  DragPanel(panel, grab, INT_MIN, INT_MIN);
  EXPECT_EQ(panel.Left, INT_MIN);
  EXPECT_EQ(panel.Width, 150);
  DragPanel(panel, DropPanel(grab), 10, 10);  // not moving: stays
  EXPECT_EQ(panel.Left, INT_MIN);

  const int sizes[][2] = {{0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {8000, 8000}};
  for (const auto& size : sizes) {
    AnchorPanel(panel, size[0], size[1]);
    EXPECT_EQ(panel.Width, 150);
    EXPECT_EQ(panel.Height, 200);
  }
  AnchorPanel(panel, 8000, 8000);
  EXPECT_EQ(panel.BoundsRect(), (TRect{8000 - 153, 8000 - 203, 8000 - 3, 8000 - 3}));
}

}  // namespace
}  // namespace pixblock
