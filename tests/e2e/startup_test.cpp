// Start-up and the two ways to end the program: the window's title and
// place, the built-in picture exactly as the float-DCT decode gives it, the
// panel and the window colour around it; "File" > "Exit" and the close box
// both end the process with exit code 0.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "e2e_test.h"
#include "picture_compare.h"
#include "wait_until.h"

namespace pixblock::e2e {

using test::Area;
using test::Picture;

namespace {

using StartupTest = PixblockE2eTest;

TEST_F(StartupTest, WindowHasTitleAndDesignedPlace) {
  EXPECT_EQ(Session().Windows().Name(Session().MainWindow()), layout::Title);
  const WindowGeometry outer = Session().Outer();
  EXPECT_EQ(outer.x, layout::ScreenX);
  EXPECT_EQ(outer.y, layout::ScreenY);
  EXPECT_EQ(outer.width, layout::ClientWidth);
  // The client area is the bottom 455 rows; above it sits the menu bar.
  EXPECT_GT(Session().MenuBarHeight(), 10);
  EXPECT_LT(Session().MenuBarHeight(), 40);
}

TEST_F(StartupTest, PictureIsExactlyTheFloatDecodeOfTheBuiltInJpeg) {
  ASSERT_TRUE(
      WaitForClientPixels("built-in picture at (10, 10)", layout::PictureX, layout::PictureY, BuiltinPicture()));
}

TEST_F(StartupTest, PanelFaceIsGreyAndTheRestIsWindowColour) {
  struct Part {
    const char* name;
    Area region;
  };
  const Area panel = layout::Panel;
  // Everything of the client area that is neither the picture nor the panel.
  const std::vector<Part> background = {
      {"above the picture", {0, 0, 294, 10}},
      {"left of the picture", {0, 0, 10, 455}},
      {"below the picture", {0, 410, 368, 45}},
      {"between picture and panel", {294, 0, panel.x - 294, 455}},
      {"above the panel", {panel.x, 0, layout::ClientWidth - panel.x, panel.y}},
      {"right of the panel", {panel.x + panel.width, 0, layout::ClientWidth - panel.x - panel.width, 455}},
      {"below the panel", {panel.x, panel.y + panel.height, panel.width, 455 - panel.y - panel.height}},
  };
  ASSERT_TRUE(WaitForClient("window colour around picture and panel", [&](const Picture& client) {
    for (const Part& area : background) {
      std::string problem = test::CompareWithColour(client, layout::WindowColor, {.area = area.region}).Describe();
      if (!problem.empty()) return std::string(area.name) + ": " + problem;
    }
    return std::string();
  }));

  const Picture client = Session().Client();
  // The colour alone: a screenshot's pixels are opaque, WindowColor has no alpha.
  const std::uint32_t face = client.At(panel.x + layout::EmptyFace.x, panel.y + layout::EmptyFace.y) & 0xFFFFFF;
  const unsigned red = face >> 16, green = (face >> 8) & 0xFF, blue = face & 0xFF;
  EXPECT_TRUE(red == green && green == blue) << "panel face " << test::Hex(face) << " is not grey";
  EXPECT_NE(face, layout::WindowColor) << "the panel's face does not stand out from the window";
}

class EndingTest : public PixblockE2eTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsTheProcessWithExitCodeZero) {
  // Input before the first paint could reach a window that is not ready.
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, BuiltinPicture()));
  GetParam().end(Session());
  ASSERT_TRUE(Session().Program().WaitForEnd(DefaultDeadline)) << "the program is still running";
  EXPECT_EQ(Session().Program().ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(Ending{"FileExit",
                             [](PixblockSession& s) { s.ChooseFromFileMenu(PixblockSession::FileItem::Exit); }},
                      Ending{"CloseBox", [](PixblockSession& s) { s.Windows().RequestClose(s.MainWindow()); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixblock::e2e
