// The rubber-band selection, "Clear Rectangle", "Copy To" and "Test" on the
// real main window, driven by window-system input.
#include "platform/forms/testing/input_injection.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

// What the window should show: the same operations done pixel by pixel on
// a copy of what it showed before.
void InvertPixel(Picture& image, int x, int y) {
  // Points off the picture are skipped, so an outline that runs past the client area, or to
  // negative coordinates, inverts only its visible part.
  if (image.Contains(x, y)) image.At(x, y) = test::Inverted(image.At(x, y));
}

// The default panel area marks pixels the window never outlines; passing Area{} turns the
// exclusion off for pictures that are not in client coordinates.
void InvertOutline(Picture& image, int x1, int y1, int x2, int y2, const Area& panel = {368, 64, 177, 241}) {
  // The corners are sorted so that both drag directions give the same box; for example
  // (200,200)-(150,120) gives l=150, r=200, t=120, b=200.
  const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  if (l == r || t == b) return;
  // The loops are half-open, so for l=150 and r=200 the right edge is column 199.
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x)
      if ((x == l || x == r - 1 || y == t || y == b - 1) && !panel.Contains(x, y)) InvertPixel(image, x, y);
}

class SelectionTest : public MainWindowTest {
 protected:
  // Drag passes through the midpoint, so the window sees two moves, yet the tests expect only the
  // final outline: the intermediate one must leave no trace.
  void Drag(int x1, int y1, int x2, int y2, TMouseButton button = mbLeft) {
    Press(*Form1, button, x1, y1);
    Move(*Form1, (x1 + x2) / 2, (y1 + y2) / 2);
    Move(*Form1, x2, y2);
    Release(*Form1, button, x2, y2);
  }
};

TEST_F(SelectionTest, DraggingUpAndLeftStoresTheCornersAsDraggedAndDrawsTheOutline) {
  Picture expected = Client();
  Drag(200, 200, 150, 120);
  // The stored corners are not sorted; the Start values keep the press point even when the drag
  // ran up and left.
  EXPECT_EQ(StartX, 200);
  EXPECT_EQ(StartY, 200);
  EXPECT_EQ(EndX, 150);
  EXPECT_EQ(EndY, 120);
  EXPECT_FALSE(Tracking);
  InvertOutline(expected, 200, 200, 150, 120);
  EXPECT_TRUE(SamePixels(Client(), expected));
}

TEST_F(SelectionTest, ClearRectangleTogglesTheOutline) {
  const Picture before = Client();
  Drag(30, 40, 120, 90);
  const Picture withOutline = Client();
  // Clear Rectangle inverts the outline once more, so the first click removes it and the second
  // brings back exactly the same pixels.
  Click(*Form1->btnClear);
  EXPECT_TRUE(SamePixels(Client(), before));
  Click(*Form1->btnClear);
  EXPECT_TRUE(SamePixels(Client(), withOutline));
  EXPECT_EQ(StartX, 30);
  EXPECT_EQ(EndY, 90);
}

TEST_F(SelectionTest, ASecondButtonRestartsTheSelectionAndLeavesTheOldOutline) {
  Picture expected = Client();
  Press(*Form1, mbLeft, 20, 20);
  Move(*Form1, 80, 60);
  Move(*Form1, 100, 150);
  // The second press restarts the selection at (100,150), while the first outline, drawn up to
  // that point, stays on screen.
  Press(*Form1, mbRight, 100, 150);
  Move(*Form1, 130, 170);
  InvertOutline(expected, 20, 20, 100, 150);
  InvertOutline(expected, 100, 150, 130, 170);
  EXPECT_TRUE(SamePixels(Client(), expected));
  EXPECT_EQ(StartX, 100);
  EXPECT_EQ(StartY, 150);
  // Releasing either button ends the drag: the outline stops following.
  Release(*Form1, mbRight, 130, 170);
  EXPECT_FALSE(Tracking);
  // Once the drag has ended, moving the pointer leaves the pixels as they were.
  Move(*Form1, 200, 200);
  EXPECT_TRUE(SamePixels(Client(), expected));
  Release(*Form1, mbLeft, 200, 200);
}

TEST_F(SelectionTest, ARightDragReleasedOutsideKeepsFollowingThePointer) {
  Picture expected = Client();
  Press(*Form1, mbRight, 100, 100);
  Move(*Form1, 150, 150);
  // The release is never delivered, so Tracking stays true and the next plain move still resizes
  // the outline.
  Release(*Form1, mbRight, -40, 700);  // outside the window: not delivered
  EXPECT_TRUE(Tracking);
  Move(*Form1, 170, 130);  // no button held, over the window
  InvertOutline(expected, 100, 100, 170, 130);
  EXPECT_TRUE(SamePixels(Client(), expected));
  EXPECT_EQ(EndX, 170);
}

TEST_F(SelectionTest, ALeftDragFollowsThePointerOutsideTheWindow) {
  Press(*Form1, mbLeft, 100, 100);
  Move(*Form1, -30, 900);
  // End keeps coordinates that lie outside the window, with no clipping.
  EXPECT_EQ(EndX, -30);
  EXPECT_EQ(EndY, 900);
  Release(*Form1, mbLeft, -30, 900);
  EXPECT_FALSE(Tracking);
}

TEST_F(SelectionTest, ADoubleClickRestartsTheSelection) {
  Drag(20, 20, 60, 60);
  // The second press of the double click starts a new selection at (90,95).
  DoubleClick(*Form1, mbLeft, 90, 95);
  EXPECT_TRUE(Tracking);
  EXPECT_EQ(StartX, 90);
  EXPECT_EQ(StartY, 95);
  Release(*Form1, mbLeft, 90, 95);
}

TEST_F(SelectionTest, CopyBeforeAnySelectionChangesNothing) {
  const Picture before = Client();
  Click(*Form1->btnCopy);
  EXPECT_TRUE(SamePixels(Client(), before));
}

TEST_F(SelectionTest, CopyPutsTheBlockBesideThePictureWithoutItsOutline) {
  const Picture before = Client();
  Drag(70, 50, 20, 20);  // bottom-right to top-left
  Click(*Form1->btnCopy);
  // After Copy To the corners are sorted, turning the dragged (70,50)-(20,20) into Start (20,20)
  // and End (70,50).
  EXPECT_EQ(StartX, 20);
  EXPECT_EQ(StartY, 20);
  EXPECT_EQ(EndX, 70);
  EXPECT_EQ(EndY, 50);
  const Picture after = Client();
  Picture expected = before;
  // The 50-by-30 block lands at (299,10), and the expected picture has no outline anywhere.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) expected.At(299 + x, 10 + y) = before.At(20 + x, 20 + y);
  EXPECT_TRUE(SamePixels(after, expected));
}

TEST_F(SelectionTest, CopyTwiceCopiesTheOutlineToo) {
  Drag(20, 20, 70, 50);
  Click(*Form1->btnCopy);
  Click(*Form1->btnCopy);
  const Picture after = Client();
  // The second press drew the outline again and copied the block with it.
  Picture outlined = BuiltInPicture().Crop({10, 10, 50, 30});
  // The crop uses its own coordinates, so the panel exclusion is turned off here.
  InvertOutline(outlined, 0, 0, 50, 30, Area{});
  constexpr test::Comparison selection{.area = {20, 20, 50, 30}, .dx = 20, .dy = 20};
  constexpr test::Comparison copy{.area = {299, 10, 50, 30}, .dx = 299, .dy = 10};
  EXPECT_TRUE(SamePixels(after, outlined, selection)) << "the outline is back on the selection";
  // Comparing the copy with a crop of the selection checks the two regions pixel for pixel.
  EXPECT_TRUE(SamePixels(after, after.Crop(selection.area), copy));
  EXPECT_TRUE(SamePixels(after, outlined, copy));
}

TEST_F(SelectionTest, TestMirrorsThePictureAreaAndTwiceRestoresIt) {
  const Picture before = Client();
  Click(*Form1->btnTest);
  const Picture mirrored = Client();
  Picture expected = before;
  for (int y = 10; y < 410; ++y)
    for (int k = 0; k < 284; ++k) expected.At(10 + k, y) = before.At(10 + 284 - 1 - k, y);
  EXPECT_TRUE(SamePixels(mirrored, expected));
  Click(*Form1->btnTest);
  EXPECT_TRUE(SamePixels(Client(), before));
}

TEST_F(SelectionTest, TheOutlineIsNeverDrawnOverThePanel) {
  Picture expected = Client();
  // Where the outline crosses the panel, the panel's pixels stay unchanged.
  Drag(300, 100, 600, 200);  // crosses the panel at 368..545
  InvertOutline(expected, 300, 100, 600, 200);
  EXPECT_TRUE(SamePixels(Client(), expected));
}

TEST_F(SelectionTest, AfterARepaintClearRectangleDrawsTheOutlineBack) {
  Drag(30, 30, 90, 80);
  Click(*Form1->btnRefresh);
  Picture expected = Client();
  Click(*Form1->btnClear);
  // The refresh removed the outline but kept the selection, so Clear Rectangle inverts it back on.
  InvertOutline(expected, 30, 30, 90, 80);
  EXPECT_TRUE(SamePixels(Client(), expected));
}

TEST_F(SelectionTest, CopyDuringADragLeavesTheBrushSolid) {
  // The keyboard reaches "Copy To" while the mouse is still down.
  Press(*Form1, mbLeft, 20, 20);
  Move(*Form1, 60, 50);
  // Calling Click directly models a key press, since no mouse input is injected while the button
  // is down.
  Form1->btnCopy->Click();
  const Picture before = Client();
  Move(*Form1, 80, 70);
  // The move inverted whole rectangles, interiors included: the old one,
  // which nothing had drawn, and the new one.
  Picture expected = before;
  // Pixels inside both rectangles are inverted twice and end up unchanged; for example (30,30)
  // stays as it was, while (70,60), which lies only in the new one, is inverted.
  for (int y = 20; y < 50; ++y)
    for (int x = 20; x < 60; ++x) InvertPixel(expected, x, y);
  for (int y = 20; y < 70; ++y)
    for (int x = 20; x < 80; ++x) InvertPixel(expected, x, y);
  EXPECT_TRUE(SamePixels(Client(), expected));
  Release(*Form1, mbLeft, 80, 70);
}

}  // namespace
}  // namespace pixblock::testing
