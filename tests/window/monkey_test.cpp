// A storm of random input on the real main window: presses, releases,
// double clicks and moves of every button at any point (far outside the
// window and at the extremes of 32 bits included), clicks of every button,
// check box and menu item, ticks, exposures, resizes from 0 x 0 to
// 8000 x 8000 and panel drags. Nothing may crash or trip a sanitizer, and
// afterwards "Form Refresh" must leave exactly the background and the
// picture. The seed is printed so that a failure can be replayed:
//   PIXBLOCK_MONKEY_SEED=<seed> PIXBLOCK_MONKEY_EVENTS=<n> window_test --gtest_filter='Monkey*'
// "Exit" is left out: it would end the storm.
#include <QRect>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "platform/forms/testing/input_injection.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

constexpr std::uint32_t BtnFace = 0xF0F0F0;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed, ScriptedModalUi& modal) : random_(seed), modal_(modal) {}

  void Act() {
    const int roll = Pick(0, 99);
    if (roll < 30) {
      Mouse(*Form1);
    } else if (roll < 50) {
      Mouse(*Form1->GroupBox1);  // panel drags
    } else if (roll < 65) {
      Move(*Form1, Coordinate(Form1->ClientWidth), Coordinate(Form1->ClientHeight));
    } else if (roll < 80) {
      ClickSomething();
    } else if (roll < 90) {
      ProcessEvents();
    } else if (roll < 94) {
      // The window system reports exposed parts of the window only.
      Expose(*Form1, Rect(Pick(0, 900), Pick(0, 700), Pick(0, 900), Pick(0, 700)));
    } else if (roll < 98) {
      Resize();
    } else {
      Load();
    }
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Mostly in and around the window, sometimes far out or at the extremes.
  int Coordinate(int extent) {
    switch (Pick(0, 19)) {
      case 0: return INT_MIN;
      case 1: return INT_MAX;
      case 2: return Pick(INT_MIN, INT_MAX);
      case 3: return Pick(-100000, 100000);
      default: return Pick(-50, extent + 50);
    }
  }

  void Mouse(TWinControl& control) {
    const auto button = static_cast<TMouseButton>(Pick(mbLeft, mbMiddle));
    const int x = Coordinate(control.Width), y = Coordinate(control.Height);
    switch (Pick(0, 3)) {
      case 0: Press(control, button, x, y); break;
      case 1: Release(control, button, x, y); break;
      case 2: DoubleClick(control, button, x, y); break;
      default: Move(control, x, y); break;
    }
  }

  void ClickSomething() {
    TWinControl* controls[] = {Form1->btnShowImage, Form1->Button1,    Form1->btnCopy,
                               Form1->btnClear,     Form1->btnRefresh, Form1->ckBoxRed,
                               Form1->ckBoxGreen,   Form1->ckBoxBlue,  Form1->btnTest};
    Click(*controls[Pick(0, std::size(controls) - 1)]);
  }

  // Small sizes often, the extremes rarely: 8000 x 8000 is 256 MB of pixels
  // to fill and paint, and a few hundred of them would take minutes.
  void Resize() {
    int width = Pick(0, 900), height = Pick(0, 700);
    if (Pick(0, 49) == 0) width = Pick(0, 1) * 8000, height = Pick(0, 1) * 8000;
    ResizeClient(*Form1, width, height);
  }

  // The dialog's answers: cancel, a missing file, a folder, a file that is
  // not a picture, or the built-in picture's own file, which keeps the
  // stored picture what the final check expects.
  void Load() {
    const std::string source = PIXBLOCK_SOURCE_DIR;
    const std::optional<std::string> choices[] = {std::nullopt,
                                                  source + "/no such file.bmp",
                                                  source + "/resources.jpg",
                                                  source + "/resources",
                                                  source + "/resources/main_window.form",
                                                  source + "/README.md.bmp",
                                                  source + "/resources/builtin_picture.jpg"};
    modal_.fileChoices = {choices[Pick(0, std::size(choices) - 1)]};
    Form1->Load1->Click();
  }

  std::mt19937_64 random_;
  ScriptedModalUi& modal_;
};

class MonkeyTest : public MainWindowTest {};

TEST_F(MonkeyTest, RandomEventsLeaveAWindowThatRefreshesToBackgroundAndPicture) {
  const std::uint64_t seed = FromEnvironment("PIXBLOCK_MONKEY_SEED", 20240611);
  const std::uint64_t events = FromEnvironment("PIXBLOCK_MONKEY_EVENTS", 5000);
  std::cout << "monkey: seed " << seed << ", " << events << " events (replay: PIXBLOCK_MONKEY_SEED=" << seed << ")"
            << std::endl;
  RecordProperty("seed", std::to_string(seed));
  Monkey monkey(seed, *modal);
  for (std::uint64_t i = 0; i < events; ++i) monkey.Act();

  // End any drag, bring the window back to its designed size (which
  // anchors the panel) and refresh.
  for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) Release(*Form1, button, 0, 0);
  ResizeClient(*Form1, 675, 455);
  ProcessEvents();
  Click(*Form1->btnRefresh);

  EXPECT_EQ(Form1->Image1->Width, 284);
  EXPECT_EQ(Form1->Image1->Height, 400);
  const Picture client = Client();
  const TRect panel = Form1->GroupBox1->BoundsRect();
  const QRect panelArea(panel.Left, panel.Top, panel.Right - panel.Left, panel.Bottom - panel.Top);
  const QRect pictureArea(10, 10, 284, 400);
  EXPECT_FALSE(panelArea.intersects(pictureArea));
  EXPECT_TRUE(SamePixels(client, BuiltInPicture(), {.area = AreaOf(pictureArea), .dx = 10, .dy = 10}))
      << "seed " << seed;
  Picture background = client;
  for (int y = pictureArea.top(); y <= pictureArea.bottom(); ++y)
    for (int x = pictureArea.left(); x <= pictureArea.right(); ++x) background.At(x, y) = BtnFace;
  EXPECT_TRUE(AllPixels(background, BtnFace, {.except = AreaOf(panelArea)})) << "seed " << seed;
}

}  // namespace
}  // namespace pixblock::testing
