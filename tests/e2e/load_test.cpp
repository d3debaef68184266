// "File" > "Load" through the real file dialog: a bitmap from the corpus
// replaces the picture; a text file named .bmp brings up the "pixblock"
// message box, whose text Ctrl+C copies in the classic layout, and after
// Return the window still shows the loaded picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "clipboard.h"
#include "corpus.h"
#include "e2e_test.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "wait_until.h"

namespace pixblock::e2e {

using test::Picture;

namespace {

class LoadTest : public PixblockE2eTest {
 protected:
  // File > Load, then the path put over whatever the file name field holds.
  void LoadThroughDialog(const std::string& path) {
    Session().ChooseFromFileMenu(PixblockSession::FileItem::Load);
    const WindowId dialog = Session().WaitForNewWindow();
    ASSERT_TRUE(WaitUntil([&] { return Session().Windows().Focused() == dialog; }))
        << "the file dialog did not take the focus";
    Session().EnterFileName(path);
  }

  // Every window that came up since the start (menu, dialog, its popups)
  // must be gone again. One that stays is reported, then dismissed with
  // Escape so that the rest of the journey still runs.
  void ExpectNoWindowLeftOver(const std::string& after) {
    if (WaitUntil([&] { return Session().NewWindows().empty(); })) return;
    std::string described;
    for (WindowId window : Session().NewWindows()) {
      const WindowGeometry g = Session().Windows().Geometry(window);
      described += " \"" + Session().Windows().Name(window) + "\" " + std::to_string(g.width) + " x " +
                   std::to_string(g.height) + " at (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ");";
    }
    const std::string screen = ArtifactPath("left over after " + after);
    test::WritePng(screen, Session().Screen());
    ADD_FAILURE() << "after " << after << " these windows stay on the screen:" << described
                  << " a leftover popup (such as the file name's completion list) takes the next click"
                  << " (screen saved to " << screen << ")";
    Session().Input().Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return Session().NewWindows().empty(); })) << "Escape did not dismiss them";
  }

  WindowId WaitForMessageBox() {
    std::vector<WindowId> boxes;
    WaitUntil([&] {
      boxes = Session().Windows().VisibleByName("^pixblock$");
      return !boxes.empty() && Session().Windows().Focused() == boxes.front();
    });
    return boxes.empty() ? 0 : boxes.front();
  }
};

std::string Corpus(const std::string& path) { return std::filesystem::canonical(corpus::Path(path)).string(); }

TEST_F(LoadTest, BitmapReplacesPictureAndInvalidBitmapIsReportedWithoutLosingIt) {
  PIXBLOCK_NEED_CORPUS();
  ASSERT_TRUE(WaitForClientPixels("built-in picture", layout::PictureX, layout::PictureY, BuiltinPicture()));
  // Without a window manager no window has the focus until it is given one;
  // the dialogs opened from here then take it themselves.
  Session().Windows().Focus(Session().MainWindow());

  const Picture rgb24 = test::ReadPng(Corpus("bmpsuite/html/rgb24.png")).value_or(Picture{});
  ASSERT_EQ(rgb24.width, 127);
  ASSERT_EQ(rgb24.height, 64);
  ASSERT_NO_FATAL_FAILURE(LoadThroughDialog(Corpus("bmpsuite/g/rgb24.bmp")));
  ASSERT_TRUE(WaitForClientPixels("loaded rgb24 at (10, 10)", layout::PictureX, layout::PictureY, rgb24));
  ExpectNoWindowLeftOver("loading rgb24.bmp");
  // The refresh after loading cleared what is left of the old 284 x 400 picture.
  ASSERT_TRUE(WaitForClient("old picture area cleared", [&](const Picture& client) {
    std::string problem =
        test::CompareWithColour(client, layout::WindowColor, {.area = {10 + 127, 10, 284 - 127, 400}}).Describe();
    return problem.empty()
               ? test::CompareWithColour(client, layout::WindowColor, {.area = {10, 10 + 64, 127, 400 - 64}}).Describe()
               : problem;
  }));

  // Long enough for a bitmap file header, but it does not start with "BM".
  const std::string bad = Session().WorkFolder() + "/bad.bmp";
  std::ofstream(bad) << "This is a text file, whatever its name says.\n";
  ASSERT_NO_FATAL_FAILURE(LoadThroughDialog(bad));
  const WindowId box = WaitForMessageBox();
  ASSERT_NE(box, 0u) << "no focused message box captioned \"pixblock\" appeared";

  Session().Input().Key("ctrl+c");
  const std::string expected =
      "---------------------------\n"
      "pixblock\n"
      "---------------------------\n"
      "Bitmap image is not valid.\n"
      "---------------------------\n"
      "OK   \n"
      "---------------------------\n";
  std::optional<std::string> copied;
  WaitUntil([&] {
    copied = ReadClipboard(Session().Environment());
    return copied == expected;
  });
  EXPECT_EQ(copied.value_or("<the clipboard is empty>"), expected);

  Session().Input().Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return Session().Windows().VisibleByName("^pixblock$").empty(); }))
      << "Return did not close the message box";
  ExpectNoWindowLeftOver("the message box");
  EXPECT_TRUE(
      WaitForClientPixels("rgb24 still shown after the message box", layout::PictureX, layout::PictureY, rgb24));
  EXPECT_FALSE(Session().Program().HasEnded());
}

}  // namespace
}  // namespace pixblock::e2e
