// Journeys under a real window manager (openbox), driven as a user drives
// it: the window moved by its title bar and resized by its frame's corner,
// maximised, minimised and restored from the taskbar's side, closed by the
// frame's close button. The window must stay where it was put, the panel
// must follow the bottom-right corner, and an uncovered window must show
// the stored picture again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "e2e_test.h"
#include "picture_compare.h"
#include "wait_until.h"

namespace pixblock::e2e {

using test::Area;
using test::Picture;

namespace {

using namespace std::chrono_literals;

std::string Describe(const WindowGeometry& g) {
  return std::to_string(g.width) + " x " + std::to_string(g.height) + " at (" + std::to_string(g.x) + ", " +
         std::to_string(g.y) + ")";
}

class WindowManagerTest : public PixblockE2eTest {
 protected:
  PixblockSession::Options SessionOptions() const override {
    PixblockSession::Options options;
    options.windowManager = true;
    return options;
  }

  WindowId Main() { return Session().MainWindow(); }
  WindowGeometry Frame() { return Session().Frames().Frame(Main()); }
  FrameExtents Extents() { return Session().Frames().Extents(Main()); }

  ::testing::AssertionResult WaitForFrame(const std::string& what,
                                          const std::function<bool(const WindowGeometry&)>& wanted) {
    WindowGeometry frame;
    if (WaitUntil([&] { return wanted(frame = Frame()); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": the frame is " << Describe(frame);
  }
  ::testing::AssertionResult WaitForFrameAt(const std::string& what, int x, int y) {
    return WaitForFrame(what, [&](const WindowGeometry& f) { return f.x == x && f.y == y; });
  }

  // Presses on the title bar and drags until the frame's corner is at (x, y).
  void MoveByTitleBarTo(int x, int y) {
    const WindowGeometry frame = Frame();
    const int grabX = frame.x + frame.width / 3, grabY = frame.y + Extents().top / 2;
    const int dx = x - frame.x, dy = y - frame.y;
    Session().Input().Drag(grabX, grabY,
                           {{grabX + 10, grabY + 5}, {grabX + dx / 2, grabY + dy / 2}, {grabX + dx, grabY + dy}}, 50ms);
  }

  // Presses on the frame's bottom-right corner and drags it until the frame
  // is width x height.
  void ResizeByCornerTo(int width, int height) {
    const WindowGeometry frame = Frame();
    const int grabX = frame.x + frame.width - 2, grabY = frame.y + frame.height - 2;
    const int dx = width - frame.width, dy = height - frame.height;
    Session().Input().Drag(grabX, grabY,
                           {{grabX + 5, grabY + 5}, {grabX + dx / 2, grabY + dy / 2}, {grabX + dx, grabY + dy}}, 50ms);
  }

  // The panel as first drawn at its designed place: anchored anywhere on the
  // plain window colour it must look the same.
  Picture PanelLook() {
    const Area panel = layout::Panel;
    return Session().Client().Crop(panel);
  }
  ::testing::AssertionResult WaitForPanelAnchored(const std::string& what, const Picture& look) {
    const auto corner = [](const Picture& client) {
      return std::pair{client.width - layout::PanelRightGap, client.height - layout::PanelBottomGap};
    };
    return WaitForClientPixels(what, corner, look);
  }

  void WaitForPicture() {
    ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, BuiltinPicture()));
  }
};

TEST_F(WindowManagerTest, MovedAndResizedItStaysWhereItWasPutAndThePanelAnchors) {
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  const Picture look = PanelLook();
  MoveByTitleBarTo(500, 400);
  ASSERT_TRUE(WaitForFrameAt("moved by the title bar", 500, 400));

  ResizeByCornerTo(800, 600);
  ASSERT_TRUE(
      WaitForFrame("resized by the corner", [](const WindowGeometry& f) { return f.width == 800 && f.height == 600; }));
  ASSERT_TRUE(WaitForPanelAnchored("panel at the new bottom-right corner", look));
  // The resize has been handled in full (the panel moved with it); a window
  // that jumps back to its designed place has done so by now.
  const WindowGeometry frame = Frame();
  EXPECT_EQ(frame.x, 500) << Describe(frame);
  EXPECT_EQ(frame.y, 400) << Describe(frame);
}

TEST_F(WindowManagerTest, MaximisedMinimisedAndRestoredItKeepsItsPlaceAndRepaintsThePicture) {
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  const Picture look = PanelLook();
  MoveByTitleBarTo(500, 400);
  ASSERT_TRUE(WaitForFrameAt("moved by the title bar", 500, 400));

  Session().Frames().RequestMaximised(Main(), true);
  ASSERT_TRUE(
      WaitForFrame("maximised", [](const WindowGeometry& f) { return f.x == 0 && f.y == 0 && f.width == 1600; }));
  ASSERT_TRUE(WaitForPanelAnchored("panel at the maximised window's corner", look));
  Session().Frames().RequestMaximised(Main(), false);
  ASSERT_TRUE(WaitForFrameAt("restored from maximised", 500, 400));
  ASSERT_TRUE(WaitForPanelAnchored("panel back at the restored corner", look));

  // Black out the picture area ("Pick Image Color" with no box ticked): only
  // a repaint from the stored picture brings the picture back.
  const WindowGeometry client = Session().Frames().Client(Main());
  const int clientHeight = client.height - Session().MenuBarHeight();
  const Area panel{client.width - layout::PanelRightGap, clientHeight - layout::PanelBottomGap, layout::Panel.width,
                   layout::Panel.height};
  ClickPanel(panel, layout::PickImageColor);
  ASSERT_TRUE(WaitForClient("picture area black", [](const Picture& c) {
    return test::CompareWithColour(c, 0x000000, {.area = {layout::PictureX, layout::PictureY, 284, 400}}).Describe();
  }));

  Session().Frames().RequestMinimise(Main());
  ASSERT_TRUE(WaitUntil([&] { return Session().Frames().Minimised(Main()); })) << "not minimised";
  Session().Frames().RequestActivate(Main());
  ASSERT_TRUE(WaitUntil([&] { return !Session().Frames().Minimised(Main()); })) << "not restored";
  EXPECT_TRUE(WaitForFrameAt("restored from minimised", 500, 400));
  EXPECT_TRUE(WaitForClientPixels("stored picture repainted after restore", layout::PictureX, layout::PictureY,
                                  BuiltinPicture()));
}

TEST_F(WindowManagerTest, AFailedLoadsBoxComesUpOverTheWindowAndClosesWithItsButton) {
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  const std::string bad = Session().WorkFolder() + "/bad.bmp";
  std::ofstream(bad) << "This is a text file, whatever its name says.\n";
  Session().ChooseFromFileMenu(PixblockSession::FileItem::Load);
  ASSERT_TRUE(WaitUntil([&] {
    const WindowId focused = Session().Windows().Focused();
    return focused != Main() && !Session().Windows().Name(focused).empty();
  })) << "the file dialog did not take the focus";
  Session().EnterFileName(bad);

  std::vector<WindowId> boxes;
  ASSERT_TRUE(WaitUntil([&] {
    boxes = Session().Windows().VisibleByName("^pixblock$");
    return boxes.size() == 1 && Session().Windows().Focused() == boxes.front();
  })) << "no focused message box captioned \"pixblock\"";
  const WindowId box = boxes.front();
  // The manager places it where it likes, but over the main window.
  const WindowGeometry boxFrame = Session().Frames().Frame(box), mainFrame = Frame();
  const int centreX = boxFrame.x + boxFrame.width / 2, centreY = boxFrame.y + boxFrame.height / 2;
  EXPECT_TRUE(centreX >= mainFrame.x && centreX < mainFrame.x + mainFrame.width && centreY >= mainFrame.y &&
              centreY < mainFrame.y + mainFrame.height)
      << "the box, " << Describe(boxFrame) << ", is not over the main window, " << Describe(mainFrame);
  const std::vector<WindowId> stacking = Session().Frames().Stacking();
  const auto boxAt = std::find(stacking.begin(), stacking.end(), box);
  const auto mainAt = std::find(stacking.begin(), stacking.end(), Main());
  ASSERT_NE(boxAt, stacking.end());
  ASSERT_NE(mainAt, stacking.end());
  EXPECT_GT(boxAt, mainAt) << "the message box is stacked below the main window";

  // Its one button, "OK", sits at its bottom right.
  const WindowGeometry boxClient = Session().Frames().Client(box);
  Session().Input().Click(boxClient.x + boxClient.width - 51, boxClient.y + boxClient.height - 23);
  ASSERT_TRUE(WaitUntil([&] { return Session().Windows().VisibleByName("^pixblock$").empty(); }))
      << "the OK button did not close the message box";
  EXPECT_TRUE(
      WaitForClientPixels("picture kept after the failed load", layout::PictureX, layout::PictureY, BuiltinPicture()));
  EXPECT_FALSE(Session().Program().HasEnded());
}

class WindowManagerEndingTest : public WindowManagerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(WindowManagerEndingTest, EndsTheProcessWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  GetParam().end(Session());
  ASSERT_TRUE(Session().Program().WaitForEnd(DefaultDeadline)) << "the program is still running";
  EXPECT_EQ(Session().Program().ExitCode(), 0);
}

// The frame's buttons sit at the right of its title bar, the close button
// last: its centre is half a title bar's height in from the frame's edge.
void ClickFrameCloseButton(PixblockSession& session) {
  const WindowGeometry frame = session.Frames().Frame(session.MainWindow());
  const FrameExtents extents = session.Frames().Extents(session.MainWindow());
  session.Input().Click(frame.x + frame.width - extents.right - extents.top / 2, frame.y + extents.top / 2);
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowManagerEndingTest,
                         ::testing::Values(Ending{"FileExit",
                                                  [](PixblockSession& s) {
                                                    s.ChooseFromFileMenu(PixblockSession::FileItem::Exit);
                                                  }},
                                           Ending{"FrameCloseButton", ClickFrameCloseButton}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixblock::e2e
