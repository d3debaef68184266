// TCanvas on a Surface: Rectangle under each pen mode and brush style,
// CopyRect, Pixels at the colour boundary, MaskPixels against the
// Pixels-by-Pixels loop it replaces, rows long enough for the vector loops,
// resizing the surface, and clipping by cutouts, paint region and the
// buffer's edges.
#include <gtest/gtest.h>

#include <QRegion>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "picture.h"
#include "picture_compare.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "program_pictures.h"
#include "test_pictures.h"

namespace pixblock {
namespace {

using test::EveryBit;
using test::Inverted;
using test::Picture;
using test::RandomPicture;
using test::SamePixels;

bool Contains(const TRect& r, std::int64_t x, std::int64_t y) {
  const TRect n = Normalized(r);
  return x >= n.Left && x < n.Right && y >= n.Top && y < n.Bottom;
}

// A surface with a canvas on it, remembering what it was asked to present.
struct Screen {
  Screen(int width, int height, std::vector<TRect> cutouts = {})
      : surface([this](const TRect& r) { presented.push_back(r); }), canvas(&surface) {
    surface.Resize(width, height, clBtnFace);
    surface.SetCutouts(cutouts);
  }
  void Load(const Picture& grid) {
    PixelBuffer b = surface.Buffer();
    for (int y = 0; y < b.height; ++y) std::copy_n(grid.pixels.begin() + y * b.width, b.width, b.Row(y));
  }
  Picture Pixels() { return test::ToPicture(surface.Buffer()); }

  std::vector<TRect> presented;
  Surface surface;
  TCanvas canvas;
};

// The 8 x 6 test screen: a child control at (3, 2)-(5, 4), and one that
// hangs over the bottom-right edge.
const std::vector<TRect> Children = {{3, 2, 5, 4}, {7, 5, 10, 9}};
bool UnderChild(int x, int y) {
  for (const TRect& c : Children)
    if (Contains(c, x, y)) return true;
  return false;
}

TEST(Pixels, ConvertBetweenColourAndBufferLayout) {
  Screen screen(3, 2);
  screen.canvas.Pixels[1][0] = 0x00332211;  // red 0x11, green 0x22, blue 0x33
  EXPECT_EQ(screen.surface.Buffer().Row(0)[1], 0xFF112233u);
  EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[1][0]), 0x00332211u);
  screen.surface.Buffer().Row(1)[2] = 0xFFABCDEF;
  EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[2][1]), 0x00EFCDABu);
}

TEST(Pixels, OutsideReadsTheWindowColourAndWritesAreDropped) {
  Screen screen(3, 2, {{1, 0, 2, 1}});
  std::mt19937 random(11);
  const Picture grid = RandomPicture(3, 2, random);
  screen.Load(grid);
  const int outside[][2] = {
      {-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MAX, 0}, {0, INT32_MIN}};
  for (const auto& p : outside) {
    EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[p[0]][p[1]]), 0xF0F0F0u) << p[0] << ", " << p[1];
    screen.canvas.Pixels[p[0]][p[1]] = clRed;
  }
  // Under a child the buffer's pixel is read, and a write is dropped.
  EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[1][0]), PixelToColor(grid.At(1, 0)));
  screen.canvas.Pixels[1][0] = clRed;
  EXPECT_TRUE(SamePixels(screen.Pixels(), grid, EveryBit));
}

TEST(Pixels, AWriteUnderPmNotInvertsWhateverColourIsWritten) {
  Screen screen(3, 2);
  screen.surface.Buffer().Row(0)[0] = 0xFF102030;
  screen.canvas.Pen->Mode = pmNot;
  screen.canvas.Pixels[0][0] = clRed;
  EXPECT_EQ(screen.surface.Buffer().Row(0)[0], 0xFFEFDFCFu);
}

TEST(Rectangle, PmNotTwiceRestoresEveryPixel) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-2, 10);
  Screen screen(8, 6, Children);
  const Picture grid = RandomPicture(8, 6, random);
  screen.Load(grid);
  screen.canvas.Pen->Mode = pmNot;
  for (int step = 0; step < 2000; ++step) {
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    screen.canvas.Brush->Style = step % 2 ? bsSolid : bsClear;
    screen.canvas.Rectangle(x1, y1, x2, y2);
    screen.canvas.Rectangle(x1, y1, x2, y2);
    ASSERT_TRUE(SamePixels(screen.Pixels(), grid, EveryBit))
        << "(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ") brush " << step % 2;
  }
}

TEST(Rectangle, SolidUnderPmNotInvertsEachPixelExactlyOnce) {
  std::mt19937 random(6);
  Screen screen(8, 6, Children);
  const Picture grid = RandomPicture(8, 6, random);
  screen.canvas.Pen->Mode = pmNot;
  screen.canvas.Brush->Style = bsSolid;
  for (int x1 = -1; x1 <= 9; ++x1)
    for (int x2 = -1; x2 <= 9; ++x2)
      for (int y1 = -1; y1 <= 7; ++y1)
        for (int y2 = -1; y2 <= 7; ++y2) {
          screen.Load(grid);
          screen.canvas.Rectangle(x1, y1, x2, y2);
          Picture expected = grid;
          for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
              if (Contains({x1, y1, x2, y2}, x, y) && !UnderChild(x, y)) expected.At(x, y) = Inverted(grid.At(x, y));
          ASSERT_TRUE(SamePixels(screen.Pixels(), expected, EveryBit))
              << "(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")";
        }
}

TEST(Rectangle, PmCopyPaintsABlackOutlineAndTheInteriorInTheBrushColour) {
  const std::uint32_t face = ColorToPixel(clBtnFace), black = 0xFF000000, red = ColorToPixel(clRed);
  for (bool reversed : {false, true}) {
    Screen screen(6, 5);
    screen.canvas.Brush->Color = clRed;
    if (reversed) screen.canvas.Rectangle(5, 4, 1, 0);
    else screen.canvas.Rectangle(1, 0, 5, 4);
    const std::uint32_t B = black, R = red, F = face;
    EXPECT_TRUE(SamePixels(screen.Pixels(), Picture(6, 5, {F, B, B, B, B, F, F, B, R, R, B, F, F, B, R,
                                                           R, B, F, F, B, B, B, B, F, F, F, F, F, F, F}),
                           EveryBit))
        << "reversed " << reversed;
    screen.canvas.Brush->Style = bsClear;
    screen.canvas.Brush->Color = clBlue;
    screen.canvas.Rectangle(1, 0, 5, 4);  // the interior stays red
    EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[2][1]), clRed);
  }
}

TEST(Rectangle, PresentsOnlyTheOutlinesThinEdges) {
  Screen screen(8, 6);
  screen.canvas.Pen->Mode = pmNot;
  screen.canvas.Brush->Style = bsClear;
  screen.canvas.Rectangle(0, 0, 8, 6);
  std::int64_t area = 0;
  for (const TRect& r : screen.presented) {
    EXPECT_TRUE(r.Width() == 1 || r.Height() == 1);
    area += r.Width() * r.Height();
  }
  EXPECT_EQ(area, 8 + 8 + 4 + 4);
}

TEST(Rectangle, ExtremeCornersNeitherCrashNorOverflow) {
  Screen screen(3, 2);
  std::mt19937 random(8);
  const Picture grid = RandomPicture(3, 2, random);
  screen.canvas.Pen->Mode = pmNot;
  // The first two hold the whole buffer inside their outline; the others
  // run an edge through it.
  const TRect corners[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                           {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
                           {INT32_MIN, 0, INT32_MAX, 2},
                           {0, INT32_MAX, 3, INT32_MIN},
                           {INT32_MAX, INT32_MIN, 2, 1}};
  for (const TRect& r : corners)
    for (TBrushStyle style : {bsClear, bsSolid}) {
      screen.Load(grid);
      screen.canvas.Brush->Style = style;
      screen.canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
      const TRect n = Normalized(r);
      Picture expected = grid;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
          const bool edge =
              x == n.Left || x == std::int64_t{n.Right} - 1 || y == n.Top || y == std::int64_t{n.Bottom} - 1;
          if (Contains(r, x, y) && (edge || style == bsSolid)) expected.At(x, y) = Inverted(grid.At(x, y));
        }
      EXPECT_TRUE(SamePixels(screen.Pixels(), expected, EveryBit))
          << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ") brush " << style;
    }
}

TEST(CopyRect, CopiesOverlappingAndOutsideSourcesAroundChildren) {
  Screen screen(4, 2, {{3, 1, 4, 2}});
  Picture grid(4, 2);
  grid.pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008};
  screen.Load(grid);
  // One pixel right, the source reaching one column past the left edge:
  // that column reads the window colour; the child at (3, 1) keeps its pixel.
  screen.canvas.CopyRect(Rect(0, 0, 4, 2), &screen.canvas, Rect(-1, 0, 3, 2));
  const std::uint32_t F = ColorToPixel(clBtnFace);
  EXPECT_TRUE(SamePixels(screen.Pixels(),
                         Picture(4, 2, {F, 0xFF000001, 0xFF000002, 0xFF000003, F, 0xFF000005, 0xFF000006, 0xFF000008}),
                         EveryBit));
  // Mirrored onto itself: the whole source is read before any write.
  screen.Load(grid);
  screen.canvas.CopyRect(Rect(3, 0, 0, 1), &screen.canvas, Rect(0, 0, 3, 1));
  EXPECT_TRUE(SamePixels(
      screen.Pixels(),
      Picture(4, 2, {0xFF000003, 0xFF000002, 0xFF000001, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008}),
      EveryBit));
  // Extreme rectangles: nothing to check but that nothing breaks.
  screen.canvas.CopyRect(Rect(INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX), &screen.canvas,
                         Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[0][0]), clBtnFace);
}

TEST(Surface, PaintRegionHoldsWritesUntilItEnds) {
  Screen screen(8, 6, Children);
  const QRegion region(QRect(0, 0, 4, 3));
  screen.surface.SetPaintRegion(&region);
  screen.canvas.Brush->Color = clRed;
  screen.canvas.Rectangle(0, 0, 8, 6);  // pmCopy, solid
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool written = x < 4 && y < 3 && !UnderChild(x, y);
      EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[x][y]) != clBtnFace, written) << x << ", " << y;
    }
  screen.surface.SetPaintRegion(nullptr);
  screen.canvas.Rectangle(0, 0, 8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(static_cast<TColor>(screen.canvas.Pixels[x][y]) != clBtnFace, !UnderChild(x, y)) << x << ", " << y;
}

// The loop MaskPixels stands for, as the channel filter would run it.
void MaskByPixels(TCanvas& canvas, const TRect& r, TColor mask) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) canvas.Pixels[x][y] = canvas.Pixels[x][y] & mask;
}

TEST(MaskPixels, EqualsThePixelsByPixelsLoop) {
  // Known colours: every channel value differs, so a lost or swapped
  // channel shows.
  Picture grid(8, 6);
  for (int i = 0; i < 48; ++i)
    grid.pixels[i] =
        0xFF000000u | std::uint32_t(0x11 + i) << 16 | std::uint32_t(0x80 + i) << 8 | std::uint32_t(0xF0 - i);
  const TRect areas[] = {{1, 1, 7, 5}, {0, 0, 8, 6}, {-2, -1, 5, 9}, {6, 5, 1, 1}, {2, 2, 2, 5}};
  for (TPenMode mode : {pmCopy, pmNot})
    for (int bits = 0; bits < 8; ++bits) {
      const TColor mask = (bits & 1 ? 0xFFu : 0) | (bits & 2 ? 0xFF00u : 0) | (bits & 4 ? 0xFF0000u : 0);
      for (const TRect& area : areas) {
        Screen bulk(8, 6, Children), loop(8, 6, Children);
        bulk.Load(grid);
        loop.Load(grid);
        bulk.canvas.Pen->Mode = loop.canvas.Pen->Mode = mode;
        bulk.canvas.MaskPixels(area, mask);
        MaskByPixels(loop.canvas, area, mask);
        EXPECT_TRUE(SamePixels(bulk.Pixels(), loop.Pixels(), EveryBit))
            << "mode " << mode << ", mask " << std::hex << mask << std::dec << ", area (" << area.Left << ", "
            << area.Top << ", " << area.Right << ", " << area.Bottom << ")";
      }
    }
}

// Rows long enough for the vector loops, with every remainder they can
// leave: masking and inverting must still equal the pixel-by-pixel result.
TEST(WideSpans, MaskAndInvertEveryPixelOfEveryLength) {
  std::mt19937 random(7);
  for (int length : {15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 129, 1001}) {
    const int width = length + 3;
    const Picture grid = RandomPicture(width, 3, random);
    const TRect area{1, 0, 1 + length, 3};
    Screen bulk(width, 3), loop(width, 3);
    bulk.Load(grid);
    loop.Load(grid);
    bulk.canvas.MaskPixels(area, 0x00FF00FF);
    MaskByPixels(loop.canvas, area, 0x00FF00FF);
    EXPECT_TRUE(SamePixels(bulk.Pixels(), loop.Pixels(), EveryBit)) << "mask, length " << length;

    Screen inverted(width, 3);
    inverted.Load(grid);
    inverted.canvas.Pen->Mode = pmNot;
    inverted.canvas.Brush->Style = bsSolid;
    inverted.canvas.Rectangle(area.Left, area.Top, area.Right, area.Bottom);
    Picture expected = grid;
    for (int y = 0; y < 3; ++y)
      for (int x = area.Left; x < area.Right; ++x) expected.At(x, y) = Inverted(grid.At(x, y));
    EXPECT_TRUE(SamePixels(inverted.Pixels(), expected, EveryBit)) << "invert, length " << length;
  }
}

// The buffer's rows are padded; growing and shrinking must keep the pixels
// both sizes share and fill the new ones, whatever the padding.
TEST(Surface, ResizeKeepsTheSharedPixelsAndFillsTheRest) {
  std::mt19937 random(8);
  const struct {
    int width, height, newWidth, newHeight;
  } cases[] = {{8, 6, 16, 9}, {16, 4, 7, 4}, {1, 1, 3840, 3}, {3840, 3, 1921, 5}, {5, 5, 0, 0}, {0, 0, 9, 2}};
  for (const auto& c : cases) {
    Screen screen(c.width, c.height);
    const Picture grid = RandomPicture(c.width, c.height, random);
    if (c.width > 0) screen.Load(grid);
    screen.surface.Resize(c.newWidth, c.newHeight, clRed);
    const PixelBuffer b = screen.surface.Buffer();
    ASSERT_EQ(b.width, c.newWidth);
    ASSERT_EQ(b.height, c.newHeight);
    bool same = true;
    for (int y = 0; y < c.newHeight; ++y)
      for (int x = 0; x < c.newWidth; ++x) {
        const bool kept = x < c.width && y < c.height;
        same = same &&
               b.Row(y)[x] == (kept ? grid.pixels[static_cast<std::size_t>(y) * c.width + x] : ColorToPixel(clRed));
      }
    EXPECT_TRUE(same) << c.width << " x " << c.height << " to " << c.newWidth << " x " << c.newHeight;
  }
}

TEST(MaskPixels, ExtremeAreaNeitherCrashesNorOverflows) {
  Screen whole(3, 2), extreme(3, 2);
  std::mt19937 random(9);
  const Picture grid = RandomPicture(3, 2, random);
  whole.Load(grid);
  extreme.Load(grid);
  whole.canvas.MaskPixels(Rect(0, 0, 3, 2), clRed);
  extreme.canvas.MaskPixels(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), clRed);
  EXPECT_TRUE(SamePixels(extreme.Pixels(), whole.Pixels(), EveryBit));
}

}  // namespace
}  // namespace pixblock

namespace pixblock {
namespace {

// A vector picture may draw outside its rectangle: PaintWith hands it the
// canvas's clip (children cut out, and the paint region while painting),
// not that clip cut to the picture, and presents every pixel it changes.
TEST(PaintWith, PaintsUnderTheCanvasClipAndPresentsWhatItChanged) {
  struct Case {
    const char* name;
    std::optional<QRegion> paintRegion;
  };
  const Case cases[] = {{"outside a paint", std::nullopt}, {"while painting (0, 0)-(6, 3)", QRegion(0, 0, 6, 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(8, 6, Children);
    if (c.paintRegion) screen.surface.SetPaintRegion(&*c.paintRegion);
    const Picture before = screen.Pixels();
    // The picture's rectangle is (1, 1)-(3, 3); it paints every pixel it is
    // given, as a file drawing over the whole window would.
    screen.canvas.PaintWith({1, 1, 3, 3}, [](QImage& target, const QRegion& clip) {
      for (const QRect& r : clip)
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) target.setPixel(x, y, 0xFF00FF00);
    });
    screen.surface.SetPaintRegion(nullptr);
    const Picture after = screen.Pixels();
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inClip = !UnderChild(x, y) && (!c.paintRegion || c.paintRegion->contains(QPoint(x, y)));
        EXPECT_EQ(after.At(x, y), inClip ? 0xFF00FF00u : before.At(x, y)) << "at " << x << ", " << y;
        bool presented = false;
        for (const TRect& r : screen.presented) presented = presented || Contains(r, x, y);
        EXPECT_TRUE(presented || after.At(x, y) == before.At(x, y)) << "changed, not presented: " << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace pixblock
