// The program as a native Wayland client: under a headless weston (no X
// server, no XWayland, QT_QPA_PLATFORM=wayland so Qt cannot fall back to
// X11) it starts, stays up, and its client area reaches the compositor's
// screen: the built-in picture, exactly, on the window colour. Where the
// window sits is the compositor's choice, so the picture is looked for
// anywhere on the screen. Skipped only when weston cannot start here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "child_process.h"
#include "e2e_test.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "pixblock_session.h"
#include "wait_until.h"
#include "weston_server.h"

namespace pixblock::e2e {

using test::Area;
using test::Picture;

namespace {

struct Place {
  int x, y;
};

// Where picture lies in screen, pixel for pixel; row 0 is compared first
// so that most candidates fail on their first pixels.
std::optional<Place> Find(const Picture& screen, const Picture& picture) {
  for (int y = 0; y + picture.height <= screen.height; ++y) {
    for (int x = 0; x + picture.width <= screen.width; ++x) {
      if (!std::equal(picture.Row(0), picture.Row(0) + picture.width, screen.Row(y) + x)) continue;
      if (test::Compare(screen, picture, test::PlacedAt(x, y, picture)).Describe().empty()) return Place{x, y};
    }
  }
  return std::nullopt;
}

std::string ArtifactPath(const std::string& name) {
  const auto folder = std::filesystem::current_path() / "e2e_artifacts";
  std::filesystem::create_directories(folder);
  return (folder / ("WaylandTest." + name)).string();
}

TEST(WaylandTest, StartsAsANativeClientAndPaintsThePicture) {
  std::unique_ptr<WestonServer> weston;
  try {
    weston = std::make_unique<WestonServer>();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no headless Wayland compositor on this machine: " << error.what();
  }
  ChildProcess::Options options;
  options.argv = {PixblockBinary()};
  options.environment = weston->Environment();
  options.environment.push_back("QT_QPA_PLATFORM=wayland");
  options.logFile = ArtifactPath("pixblock-log.txt");
  ChildProcess program(options);

  const Picture picture = BuiltinPicture();
  Picture screen;
  std::optional<Place> place;
  WaitUntil([&] {
    screen = weston->Screen();
    place = Find(screen, picture);
    return place.has_value() || program.HasEnded();
  });
  if (!place) test::WritePng(ArtifactPath("final-screen.png"), screen);
  ASSERT_FALSE(program.HasEnded()) << "pixblock ended with code " << program.ExitCode() << "; its log is in "
                                   << options.logFile << ", weston's in " << weston->Log();
  ASSERT_TRUE(place) << "the built-in picture is nowhere on the screen (saved to " << ArtifactPath("final-screen.png")
                     << ")";
  // It is our client area: the window colour runs along the 10 pixels left
  // of the picture and above it, as at (10, 10) of the client area.
  const Area left{place->x - layout::PictureX, place->y, layout::PictureX, picture.height};
  const Area above{place->x, place->y - layout::PictureY, picture.width, layout::PictureY};
  EXPECT_EQ(test::CompareWithColour(screen, layout::WindowColor, {.area = left}).Describe(), "");
  EXPECT_EQ(test::CompareWithColour(screen, layout::WindowColor, {.area = above}).Describe(), "");
}

}  // namespace
}  // namespace pixblock::e2e
