// The panel's arithmetic on a control with no window: where anchoring puts
// it for each client size, and where a grab, drags and a drop leave it.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/panel_placement.h"
#include "platform/controls/control.h"

namespace pixblock {
namespace {

TEST(PanelPlacement, AnchorsThreePixelsFromTheBottomRightCorner) {
  struct Case {
    int clientWidth, clientHeight;
    TRect bounds;
  };
  const Case cases[] = {
      {675, 455, {675 - 153, 455 - 203, 675 - 3, 455 - 3}},
      {153, 203, {0, 0, 150, 200}},
      {100, 50, {-53, -153, 97, 47}},  // smaller than the panel: past the left and top edges
  };
  for (const Case& c : cases) {
    TControl panel(nullptr);
    panel.SetBounds(7, 9, 150, 200);
    AnchorPanel(panel, c.clientWidth, c.clientHeight);
    EXPECT_EQ(panel.BoundsRect(), c.bounds) << c.clientWidth << " x " << c.clientHeight;
  }
}

TEST(PanelPlacement, ADragMovesThePanelByThePointersOffsetFromTheGrab) {
  struct Move {
    int x, y;
    TPoint place;  // the panel's Left and Top after the move
  };
  struct Case {
    const char* what;
    bool grabbed;
    std::vector<Move> moves;
  };
  // The pointer is in panel coordinates: each move shifts the panel by its
  // offset from the grab point (20, 20).
  const Case cases[] = {
      {"right and down", true, {{25, 30, {105, 60}}}},
      {"left and up, twice", true, {{15, 15, {95, 45}}, {10, 5, {85, 30}}}},
      {"back to the grab point", true, {{20, 20, {100, 50}}}},
      {"without a grab", false, {{25, 30, {100, 50}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TControl panel(nullptr);
    panel.SetBounds(100, 50, 150, 200);
    const PanelGrab grab = c.grabbed ? GrabPanel(20, 20) : PanelGrab{};
    for (const Move& m : c.moves) {
      DragPanel(panel, grab, m.x, m.y);
      EXPECT_EQ(panel.Left, m.place.X);
      EXPECT_EQ(panel.Top, m.place.Y);
      EXPECT_EQ(panel.Width, 150);
    }
  }
}

TEST(PanelPlacement, ADropEndsTheDragAndKeepsTheGrabPoint) {
  const PanelGrab grab = GrabPanel(12, 34);
  EXPECT_EQ(grab, (PanelGrab{true, 12, 34}));
  EXPECT_EQ(DropPanel(grab), (PanelGrab{false, 12, 34}));
}

}  // namespace
}  // namespace pixblock
