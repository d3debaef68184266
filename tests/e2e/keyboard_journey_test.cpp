// The program with the keyboard alone: from the first focus on "Show Image",
// Tab walks to "Green" and Space ticks it, Shift+Tab walks back to "Pick
// Image Color" and Enter runs it (only green is kept), then Alt opens the
// menu bar (the captions carry no accelerators), Down opens "File" and
// moves to "Exit", and Enter ends the program with exit code 0.
#include <gtest/gtest.h>

#include "e2e_test.h"
#include "picture_compare.h"
#include "wait_until.h"

namespace pixblock::e2e {

using test::Area;
using test::Picture;

namespace {

using KeyboardJourneyTest = PixblockE2eTest;

// Tab order: Show Image, Pick Image Color, Copy To, Clear Rectangle, Form
// Refresh, Red, Green, Blue, Test.
constexpr int TabsFromShowImageToGreen = 6;
constexpr int TabsFromGreenBackToPickImageColor = 5;

void Press(const XInput& input, const std::string& key, int times = 1) {
  for (int i = 0; i < times; ++i) input.Key(key);
}

TEST_F(KeyboardJourneyTest, TicksGreenRunsPickImageColorAndExitsWithKeysAlone) {
  const Picture picture = BuiltinPicture();
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, picture));
  const Area panel = layout::Panel;
  const Area greenBox{panel.x + 59, panel.y + 149, 57, 17};
  const Picture unticked = Session().Client().Crop(greenBox);
  // What a window manager does on the first click: without it X sends the keys nowhere.
  Session().Windows().Focus(Session().MainWindow());
  const XInput& keys = Session().Input();

  // Each step changes how the box looks: first its focus frame, then its tick.
  auto waitForChange = [&](const std::string& what, const Picture& before) {
    return WaitForClient(what, [&](const Picture& client) {
      return test::Compare(client, before, test::PlacedAt(greenBox.x, greenBox.y, before)).Describe().empty()
                 ? "the box looks as before"
                 : "";
    });
  };
  Press(keys, "Tab", TabsFromShowImageToGreen);
  ASSERT_TRUE(waitForChange("Green focused", unticked));
  const Picture focused = Session().Client().Crop(greenBox);
  Press(keys, "space");
  ASSERT_TRUE(waitForChange("Green ticked", focused));

  Press(keys, "shift+Tab", TabsFromGreenBackToPickImageColor);
  Press(keys, "Return");
  Picture greenOnly = picture;
  for (std::uint32_t& pixel : greenOnly.pixels) pixel &= 0x00FF00;
  ASSERT_TRUE(WaitForClientPixels("picture with only green kept", layout::PictureX, layout::PictureY, greenOnly));

  Press(keys, "alt");
  Press(keys, "Down");  // opens "File" on its first item, "Load"
  ASSERT_NO_THROW(Session().WaitForNewWindow()) << "the File menu did not open";
  Press(keys, "Down");  // over the separator to "Exit"
  Press(keys, "Return");
  ASSERT_TRUE(Session().Program().WaitForEnd(DefaultDeadline)) << "the program is still running";
  EXPECT_EQ(Session().Program().ExitCode(), 0);
}

}  // namespace
}  // namespace pixblock::e2e
