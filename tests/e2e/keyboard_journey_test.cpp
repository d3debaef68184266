// The program with the keyboard alone: from the first focus on "Show Image",
// Tab walks to "Green" and Space ticks it, Shift+Tab walks back to "Pick
// Image Color" and Enter runs it (only green is kept), then Alt opens the
// menu bar (the captions carry no accelerators), Down opens "File" and
// moves to "Exit", and Enter ends the program with exit code 0.
#include <gtest/gtest.h>

#include "e2e_test.h"
#include "image_compare.h"
#include "wait_until.h"

namespace pixblock::e2e {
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
  const Image picture = BuiltinPicture();
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, picture));
  const Region panel = layout::Panel;
  const Region greenBox{panel.x + 59, panel.y + 149, 57, 17};
  const Image unticked = Session().Client().Crop(greenBox.x, greenBox.y, greenBox.width, greenBox.height);
  // What a window manager does on the first click: without it X sends the keys nowhere.
  Session().Windows().Focus(Session().MainWindow());
  const XInput& keys = Session().Input();

  // Each step changes how the box looks: first its focus frame, then its tick.
  auto waitForChange = [&](const std::string& what, const Image& before) {
    return WaitForClient(what, [&](const Image& client) {
      return DescribeDifference(client, greenBox.x, greenBox.y, before).empty() ? "the box looks as before" : "";
    });
  };
  Press(keys, "Tab", TabsFromShowImageToGreen);
  ASSERT_TRUE(waitForChange("Green focused", unticked));
  const Image focused = Session().Client().Crop(greenBox.x, greenBox.y, greenBox.width, greenBox.height);
  Press(keys, "space");
  ASSERT_TRUE(waitForChange("Green ticked", focused));

  Press(keys, "shift+Tab", TabsFromGreenBackToPickImageColor);
  Press(keys, "Return");
  Image greenOnly = picture;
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
