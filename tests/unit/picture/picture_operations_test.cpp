// The picture operations on a bare surface, no window: the selection's
// steps, "Copy To" from every corner order, the channel masks, the mirror of
// odd and even widths, and drawing and loading the stored picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "picture/block_copy.h"
#include "picture/channel_filter.h"
#include "picture/mirror.h"
#include "picture/picture_display.h"
#include "picture/selection.h"
#include "platform/core/exception.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/picture.h"
#include "program_pictures.h"

namespace pixblock {
namespace {

using Pixel = std::pair<int, int>;

// A window's client area of distinct pixels with a canvas on it, and the
// pixels as they were at the start.
struct Screen {
  Screen(int width, int height) : surface([](const TRect&) {}), canvas(&surface) {
    surface.Resize(width, height, clBtnFace);
    PixelBuffer b = surface.Buffer();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) b.Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(0x10203 * (y * 64 + x));
    original = test::ToPicture(surface.Buffer());
  }
  std::uint32_t Original(int x, int y) const { return original.At(x, y); }
  std::uint32_t Now(int x, int y) { return surface.Buffer().Row(y)[x]; }
  std::set<Pixel> Changed() {
    std::set<Pixel> out;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x)
        if (Now(x, y) != Original(x, y)) out.insert({x, y});
    return out;
  }

  Surface surface;
  TCanvas canvas;
  test::Picture original;
};

// The border pixels of the rectangle spanned by two corners, in any order.
std::set<Pixel> Outline(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  std::set<Pixel> out;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (x == left || x == right - 1 || y == top || y == bottom - 1) out.insert({x, y});
  return out;
}

TEST(Selection, EachStepLeavesTheStateAndTheOutlineItShould) {
  enum Step { Down, Move, Up, Clear };
  struct Event {
    Step step;
    int x = 0, y = 0;
  };
  struct Case {
    const char* what;
    std::vector<Event> events;
    Selection selection;
    std::set<Pixel> inverted;
  };
  const Case cases[] = {
      {"a press anchors both corners and draws nothing yet", {{Down, 2, 1}}, {2, 1, 2, 1, true}, {}},
      {"a drag shows the outline to the pointer",
       {{Down, 2, 1}, {Move, 7, 5}},
       {2, 1, 7, 5, true},
       Outline(2, 1, 7, 5)},
      {"moving again replaces the outline",
       {{Down, 2, 1}, {Move, 7, 5}, {Move, 4, 3}},
       {2, 1, 4, 3, true},
       Outline(2, 1, 4, 3)},
      {"a drag up and left keeps the corners as given",
       {{Down, 7, 5}, {Move, 2, 1}},
       {7, 5, 2, 1, true},
       Outline(2, 1, 7, 5)},
      {"releasing ends the drag and keeps the outline",
       {{Down, 2, 1}, {Move, 7, 5}, {Up}},
       {2, 1, 7, 5, false},
       Outline(2, 1, 7, 5)},
      {"moves after the release change nothing",
       {{Down, 2, 1}, {Move, 7, 5}, {Up}, {Move, 9, 6}},
       {2, 1, 7, 5, false},
       Outline(2, 1, 7, 5)},
      {"Clear Rectangle removes the outline", {{Down, 2, 1}, {Move, 7, 5}, {Up}, {Clear}}, {2, 1, 7, 5, false}, {}},
      {"Clear Rectangle twice draws it again",
       {{Down, 2, 1}, {Move, 7, 5}, {Up}, {Clear}, {Clear}},
       {2, 1, 7, 5, false},
       Outline(2, 1, 7, 5)},
      {"Clear Rectangle during a drag does nothing",
       {{Down, 2, 1}, {Move, 7, 5}, {Clear}},
       {2, 1, 7, 5, true},
       Outline(2, 1, 7, 5)},
      {"moves before any press change nothing", {{Move, 7, 5}}, {}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Screen screen(10, 7);
    Selection selection;
    for (const Event& e : test.events) {
      if (e.step == Down) selection = StartSelection(screen.canvas, e.x, e.y);
      if (e.step == Move) selection = FollowPointer(screen.canvas, selection, e.x, e.y);
      if (e.step == Up) selection = FinishSelection(screen.canvas, selection);
      if (e.step == Clear) ToggleOutline(screen.canvas, selection);
    }
    EXPECT_EQ(selection, test.selection);
    EXPECT_EQ(screen.Changed(), test.inverted);
    for (const Pixel& p : test.inverted)
      ASSERT_EQ(screen.Now(p.first, p.second), screen.Original(p.first, p.second) ^ 0x00FFFFFFu)
          << "at " << p.first << "," << p.second << ": an outline pixel is inverted exactly";
  }
}

TEST(BlockCopy, CopiesTheBlockBesideThePictureFromEveryCornerOrder) {
  // The block (2, 3)-(6, 7) dragged from each of its four corners; with a
  // picture 10 wide it lands at (25, 10).
  const int drags[][4] = {{2, 3, 6, 7}, {6, 7, 2, 3}, {6, 3, 2, 7}, {2, 7, 6, 3}};
  for (const auto& d : drags) {
    SCOPED_TRACE(testing::Message() << "dragged " << d[0] << "," << d[1] << " to " << d[2] << "," << d[3]);
    Screen screen(40, 20);
    const Selection dragged = FinishSelection(
        screen.canvas, FollowPointer(screen.canvas, StartSelection(screen.canvas, d[0], d[1]), d[2], d[3]));
    const Selection kept = CopyBlockBeside(screen.canvas, dragged, 10);

    EXPECT_EQ(kept, (Selection{2, 3, 6, 7, false})) << "the corners are kept in order from now on";
    std::set<Pixel> copied;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        ASSERT_EQ(screen.Now(25 + x, 10 + y), screen.Original(2 + x, 3 + y)) << "block pixel " << x << "," << y;
        copied.insert({25 + x, 10 + y});
      }
    std::set<Pixel> others = screen.Changed();
    for (const Pixel& p : copied) others.erase(p);
    EXPECT_TRUE(others.empty()) << others.size() << " pixels changed outside the copy: the outline was left behind";
    EXPECT_EQ(screen.canvas.Brush->Style, bsSolid);
  }
}

TEST(ChannelFilter, MasksForEachSetOfTickedBoxes) {
  struct Case {
    bool red, green, blue;
    TColor mask;
  };
  const Case cases[] = {
      {false, false, false, 0x000000}, {true, false, false, 0x0000FF}, {false, true, false, 0x00FF00},
      {false, false, true, 0xFF0000},  {true, true, false, 0x00FFFF},  {true, false, true, 0xFF00FF},
      {false, true, true, 0xFFFF00},   {true, true, true, 0xFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(ChannelMask(c.red, c.green, c.blue), c.mask) << c.red << c.green << c.blue;
}

TEST(ChannelFilter, KeepsTheTickedChannelsOfThePictureAreaOnly) {
  struct Case {
    int width, height;
    TColor mask;
  };
  // The picture area starts at (10, 10); the screen is 16 x 14, so the
  // last case reaches past its edges.
  const Case cases[] = {{3, 2, 0x0000FF}, {4, 3, 0xFF00FF}, {0, 4, 0x00FF00}, {100, 100, 0x00FFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", mask " << std::hex << c.mask);
    Screen screen(16, 14);
    screen.canvas.Pen->Mode = pmNot;  // as a selection leaves it
    KeepChannels(screen.canvas, c.width, c.height, c.mask);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 10 && x < 10 + c.width && y >= 10 && y < 10 + c.height;
        const TColor before = PixelToColor(screen.Original(x, y));
        ASSERT_EQ(PixelToColor(screen.Now(x, y)), inside ? (before & c.mask) : before) << "at " << x << "," << y;
      }
    EXPECT_EQ(screen.canvas.Pen->Mode, pmCopy);
  }
}

TEST(Mirror, FlipsThePictureAreaLeftToRightForOddAndEvenWidths) {
  for (const int width : {1, 4, 5}) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    Screen screen(20, 14);
    MirrorPictureArea(screen.canvas, width, 3);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= 10 && x < 10 + width && y >= 10 && y < 13;
        const std::uint32_t expected = inside ? screen.Original(10 + width - 1 - (x - 10), y) : screen.Original(x, y);
        ASSERT_EQ(screen.Now(x, y), expected) << "at " << x << "," << y;
      }
  }
}

// A 2 x 1 bitmap, 24 bits a pixel: blue, then red.
std::vector<char> TwoPixelBitmap() {
  std::vector<unsigned char> bytes = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0,    0, 54, 0, 0, 0,            // file header
      40,  0,   0,  0, 2, 0, 0, 0, 1,    0, 0,  0, 1, 0,    24, 0,  // info header
      0,   0,   0,  0, 8, 0, 0, 0, 0,    0, 0,  0, 0, 0,    0,  0,
      0,   0,   0,  0, 0, 0, 0, 0, 0xFF, 0, 0,  0, 0, 0xFF, 0,  0};  // rows padded to 4 bytes
  return std::vector<char>(bytes.begin(), bytes.end());
}

TEST(StoredPicture, LoadsByNameAndDrawsAtTheCornerOfThePictureArea) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "pixblock_two_pixels.bmp";
  {
    const std::vector<char> bytes = TwoPixelBitmap();
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  TPicture picture;
  LoadStoredPicture(picture, file.string());
  std::filesystem::remove(file);
  ASSERT_EQ(picture.Width, 2);

  Screen screen(14, 12);
  DrawStoredPicture(screen.canvas, picture);
  EXPECT_EQ(screen.canvas.Pixels[10][10], clBlue);
  EXPECT_EQ(screen.canvas.Pixels[11][10], clRed);
  EXPECT_EQ(screen.Changed(), (std::set<Pixel>{{10, 10}, {11, 10}}));

  // A file that cannot be read throws and keeps the picture held.
  TGraphic* held = picture.Graphic;
  EXPECT_THROW(LoadStoredPicture(picture, (file.parent_path() / "pixblock_no_such_picture.bmp").string()), Exception);
  EXPECT_EQ(static_cast<TGraphic*>(picture.Graphic), held);
}

}  // namespace
}  // namespace pixblock
