// "Pick Image Color" and the "Functions" panel's anchoring and dragging, on
// the real main window.
#include "platform/forms/testing/input_injection.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

const Area PictureArea{10, 10, 284, 400};

Picture Masked(const Picture& image, const Area& area, std::uint32_t mask) {
  Picture out = image;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) out.At(x, y) = image.At(x, y) & (mask | 0xFF000000u);
  return out;
}

class FilterTest : public MainWindowTest {
 protected:
  void Tick(bool red, bool green, bool blue) {
    Form1->ckBoxRed->Checked = red;
    Form1->ckBoxGreen->Checked = green;
    Form1->ckBoxBlue->Checked = blue;
  }
};

TEST_F(FilterTest, KeepsOnlyTheTickedChannelsOfThePictureArea) {
  struct Case {
    bool red, green, blue;
    std::uint32_t mask;  // in the buffer's 0xRRGGBB order
  };
  const Case cases[] = {
      {false, false, false, 0x000000}, {true, false, false, 0xFF0000}, {false, true, false, 0x00FF00},
      {false, false, true, 0x0000FF},  {true, true, false, 0xFFFF00},  {true, false, true, 0xFF00FF},
      {false, true, true, 0x00FFFF},   {true, true, true, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "red " << c.red << " green " << c.green << " blue " << c.blue);
    Click(*Form1->btnRefresh);
    const Picture before = Client();
    Tick(c.red, c.green, c.blue);
    Click(*Form1->Button1);
    EXPECT_TRUE(SamePixels(Client(), Masked(before, PictureArea, c.mask)));
    Click(*Form1->Button1);  // twice is the same as once
    EXPECT_TRUE(SamePixels(Client(), Masked(before, PictureArea, c.mask)));
  }
}

TEST_F(FilterTest, RedThenGreenLeavesTheAreaBlackAndCopiesBesideItUntouched) {
  Press(*Form1, mbLeft, 20, 20);
  Move(*Form1, 60, 60);
  Release(*Form1, mbLeft, 60, 60);
  Click(*Form1->btnCopy);
  const Picture before = Client();
  Tick(true, false, false);
  Click(*Form1->Button1);
  Tick(false, true, false);
  Click(*Form1->Button1);
  EXPECT_TRUE(SamePixels(Client(), Masked(before, PictureArea, 0)));
}

TEST_F(FilterTest, LeavesThePenCopyingSoClearRectangleDrawsBlack) {
  Press(*Form1, mbLeft, 30, 30);
  Move(*Form1, 80, 70);
  Release(*Form1, mbLeft, 80, 70);
  Tick(true, true, true);
  Click(*Form1->Button1);
  EXPECT_EQ(Form1->Canvas->Pen->Mode, pmCopy);
  Click(*Form1->btnClear);
  const Picture after = Client();
  for (const QPoint p : {QPoint(30, 30), QPoint(79, 30), QPoint(30, 69), QPoint(79, 69), QPoint(50, 30)})
    EXPECT_EQ(after.At(p.x(), p.y()) & 0xFFFFFF, 0u) << p.x() << "," << p.y();
}

class PanelTest : public MainWindowTest {};

TEST_F(PanelTest, StartsAtItsDesignedPlace) {
  EXPECT_EQ(Form1->GroupBox1->Left, 368);
  EXPECT_EQ(Form1->GroupBox1->Top, 64);
}

TEST_F(PanelTest, ASizeChangeAnchorsItThreePixelsFromTheBottomRightCorner) {
  struct Case {
    int width, height, left, top;
  };
  const Case cases[] = {{800, 600, 620, 356}, {179, 243, -1, -1}, {150, 200, -30, -44}, {675, 455, 495, 211}};
  for (const Case& c : cases) {
    ResizeClient(*Form1, c.width, c.height);
    ASSERT_EQ(Form1->ClientWidth, c.width);
    ASSERT_EQ(Form1->ClientHeight, c.height);
    EXPECT_EQ(Form1->GroupBox1->Left, c.left) << c.width;
    EXPECT_EQ(Form1->GroupBox1->Top, c.top) << c.height;
  }
}

TEST_F(PanelTest, AMoveWithoutAPressMovesNothing) {
  Move(*Form1->GroupBox1, 20, 120);
  Move(*Form1->GroupBox1, 60, 150);
  EXPECT_EQ(Form1->GroupBox1->Left, 368);
  EXPECT_EQ(Form1->GroupBox1->Top, 64);
}

TEST_F(PanelTest, ADragByItsFaceMovesItByThePointersMotion) {
  Press(*Form1->GroupBox1, mbLeft, 4, 120);
  Move(*Form1->GroupBox1, 24, 130);
  EXPECT_EQ(Form1->GroupBox1->Left, 388);
  EXPECT_EQ(Form1->GroupBox1->Top, 74);
  // The pointer is back at the grab point; far moves still arrive (held).
  Move(*Form1->GroupBox1, 4 - 500, 120 - 100);
  EXPECT_EQ(Form1->GroupBox1->Left, -112);
  EXPECT_EQ(Form1->GroupBox1->Top, -26);
  Release(*Form1->GroupBox1, mbLeft, 4, 120);
  EXPECT_FALSE(MovingPanel);
  // It stays where it was dropped until the next size change.
  Click(*Form1->btnRefresh);
  EXPECT_EQ(Form1->GroupBox1->Left, -112);
  ResizeClient(*Form1, 700, 500);
  EXPECT_EQ(Form1->GroupBox1->Left, 700 - 180);
}

TEST_F(PanelTest, APressOnAButtonDoesNotDragThePanel) {
  Press(*Form1->btnCopy, mbLeft, 10, 10);
  Move(*Form1->btnCopy, 40, 30);
  Release(*Form1->btnCopy, mbLeft, 40, 30);
  EXPECT_FALSE(MovingPanel);
  EXPECT_EQ(Form1->GroupBox1->Left, 368);
}

TEST_F(PanelTest, ARightDragEndsOnlyWithAReleaseOverThePanel) {
  Press(*Form1->GroupBox1, mbRight, 4, 120);
  Release(*Form1, mbRight, 20, 20);  // over the window, not the panel
  EXPECT_TRUE(MovingPanel);
  Move(*Form1->GroupBox1, 174, 125);  // no button held, over the panel's face
  EXPECT_EQ(Form1->GroupBox1->Left, 538);
  EXPECT_EQ(Form1->GroupBox1->Top, 69);
  Press(*Form1->GroupBox1, mbLeft, 4, 120);
  Release(*Form1->GroupBox1, mbLeft, 4, 120);
  EXPECT_FALSE(MovingPanel);
}

TEST_F(PanelTest, AFilteredPictureUnderThePanelReappearsUnfilteredWhereItMovesAway) {
  // Panel over the picture, everything filtered to black, then away again.
  Press(*Form1->GroupBox1, mbLeft, 4, 120);
  Move(*Form1->GroupBox1, 4 - 268, 120);  // panel Left 100
  Release(*Form1->GroupBox1, mbLeft, 4, 120);
  ASSERT_EQ(Form1->GroupBox1->Left, 100);
  Click(*Form1->Button1);  // no box ticked: black
  Press(*Form1->GroupBox1, mbLeft, 4, 120);
  Move(*Form1->GroupBox1, 4 + 300, 120);  // panel Left 400
  Release(*Form1->GroupBox1, mbLeft, 4, 120);
  const Picture client = Client();
  const Area wasUnder{100, 64, 177, 241};  // where the panel was
  EXPECT_TRUE(SamePixels(client, BuiltInPicture(), {.area = wasUnder, .dx = 10, .dy = 10}));
  EXPECT_TRUE(AllPixels(client, 0x000000, {.area = {10, 10, 90, 400}}));
  EXPECT_TRUE(AllPixels(client, 0x000000, {.area = {277, 10, 17, 400}}));
  EXPECT_TRUE(AllPixels(client, 0x000000, {.area = {100, 305, 177, 105}}));
}

}  // namespace
}  // namespace pixblock::testing
