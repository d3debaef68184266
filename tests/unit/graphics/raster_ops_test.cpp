// The raster operations against plain per-pixel versions of the same
// operation, on buffers small enough to check exhaustively: 8 x 6 with a
// cut-out child rectangle, or 3 x 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_compare.h"
#include "platform/graphics/raster_ops.h"
#include "test_pictures.h"

namespace pixblock {
namespace {

using test::EveryBit;
using test::Inverted;
using test::Picture;
using test::RandomPicture;
using test::SamePixels;

std::string Show(const TRect& r) {
  std::ostringstream out;
  out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
  return out.str();
}

bool Contains(const TRect& r, std::int64_t x, std::int64_t y) {
  const TRect n = Normalized(r);
  return x >= n.Left && x < n.Right && y >= n.Top && y < n.Bottom;
}

// 8 x 6 with the child rectangle (3, 2, 5, 4) cut out, as four disjoint
// rectangles, the way the surface hands its clip over.
const TRect Cutout{3, 2, 5, 4};
const TRect ClipAroundCutout[] = {{0, 0, 8, 2}, {0, 2, 3, 4}, {5, 2, 8, 4}, {0, 4, 8, 6}};
bool Writable(int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 6 && !Contains(Cutout, x, y); }

// Every rectangle whose corners lie in [-1, 9] x [-1, 7]: all corner
// orders, every size from 0 up, and every way of crossing the 8 x 6 edges.
template <class Check>
void ForEveryRectangle(Check check) {
  for (int x1 = -1; x1 <= 9; ++x1)
    for (int x2 = -1; x2 <= 9; ++x2)
      for (int y1 = -1; y1 <= 7; ++y1)
        for (int y2 = -1; y2 <= 7; ++y2)
          if (!check(TRect{x1, y1, x2, y2})) return;
}

// How many of the given rectangles cover each pixel of the 8 x 6 bounds.
Picture Coverage(const std::vector<TRect>& parts) {
  Picture count(8, 6);
  for (const TRect& part : parts)
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        if (Contains(part, x, y) && !part.IsEmpty()) ++count.At(x, y);
  return count;
}

// The grid as the raster operations write it.
PixelBuffer BufferOf(Picture& picture) {
  return PixelBuffer{picture.pixels.data(), picture.width, picture.height, picture.width};
}

TEST(OutlineEdges, CoverEachOutlinePixelOnceAndNothingElse) {
  const TRect bounds{0, 0, 8, 6};
  ForEveryRectangle([&](const TRect& r) {
    const TRect n = Normalized(r);
    Picture expected(8, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool border = x == n.Left || x == n.Right - 1 || y == n.Top || y == n.Bottom - 1;
        expected.At(x, y) = Contains(r, x, y) && border;
      }
    const auto result = SamePixels(Coverage(raster::OutlineEdges(r, bounds)), expected, EveryBit);
    EXPECT_TRUE(result) << "outline of " << Show(r);
    return bool(result);
  });
}

TEST(Interior, IsWhatTheOutlineEncloses) {
  const TRect bounds{0, 0, 8, 6};
  ForEveryRectangle([&](const TRect& r) {
    const TRect n = Normalized(r);
    Picture expected(8, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) expected.At(x, y) = x > n.Left && x < n.Right - 1 && y > n.Top && y < n.Bottom - 1;
    const auto result = SamePixels(Coverage({raster::Interior(r, bounds)}), expected, EveryBit);
    EXPECT_TRUE(result) << "interior of " << Show(r);
    return bool(result);
  });
}

TEST(OutlineEdges, ExtremeCornersStayInsideTheBounds) {
  const TRect bounds{0, 0, 3, 2};
  const TRect everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  const TRect reversed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  // The whole buffer lies inside such an outline: no edge reaches it.
  EXPECT_TRUE(raster::OutlineEdges(everything, bounds).empty());
  EXPECT_TRUE(raster::OutlineEdges(reversed, bounds).empty());
  EXPECT_EQ(raster::Interior(everything, bounds), bounds);
  EXPECT_EQ(raster::Interior(reversed, bounds), bounds);
  // An outline whose left and top edges lie at INT32_MIN shows only its
  // right column and bottom row.
  EXPECT_TRUE(SamePixels(Coverage(raster::OutlineEdges(TRect{INT32_MIN, INT32_MIN, 2, 2}, TRect{0, 0, 8, 6})),
                         Coverage({{1, 0, 2, 2}, {0, 1, 1, 2}}), EveryBit));
  EXPECT_TRUE(raster::OutlineEdges(TRect{INT32_MAX, 0, INT32_MAX, 2}, bounds).empty());
}

// The plain versions: one pixel at a time, straight from the definitions.
struct Reference {
  static void Fill(Picture& g, const TRect& r, raster::Combine combine, std::uint32_t pixel) {
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (Contains(r, x, y) && Writable(x, y))
          g.At(x, y) = combine == raster::Combine::Copy ? pixel : Inverted(g.At(x, y));
  }
  static void And(Picture& g, const TRect& r, std::uint32_t mask) {
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (Contains(r, x, y) && Writable(x, y)) g.At(x, y) &= mask | 0xFF000000u;
  }
  // Destination pixel k of a run of |destSize| samples source pixel
  // floor(k * |sourceSize| / |destSize|), counted from the other end when
  // the two run in opposite directions.
  // Sizes reach 2^32 - 1, so the product needs 64 bits unsigned.
  static std::int64_t Sample(std::int64_t k, std::int64_t sourceStart, std::int64_t sourceSize, std::int64_t destSize) {
    const auto s = static_cast<std::uint64_t>(std::abs(sourceSize));
    const auto d = static_cast<std::uint64_t>(std::abs(destSize));
    auto index = static_cast<std::uint64_t>(k);
    if ((sourceSize < 0) != (destSize < 0)) index = d - 1 - index;
    return sourceStart + static_cast<std::int64_t>(index * s / d);
  }
  static void Copy(Picture& g, const TRect& dest, const TRect& source, std::uint32_t outside) {
    if (dest.Width() == 0 || dest.Height() == 0 || source.Width() == 0 || source.Height() == 0) return;
    const Picture before = g;
    const TRect dn = Normalized(dest), sn = Normalized(source);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        if (!Contains(dest, x, y) || !Writable(x, y)) continue;
        const std::int64_t sx = Sample(std::int64_t{x} - dn.Left, sn.Left, source.Width(), dest.Width());
        const std::int64_t sy = Sample(std::int64_t{y} - dn.Top, sn.Top, source.Height(), dest.Height());
        const bool inside = sx >= 0 && sx < g.width && sy >= 0 && sy < g.height;
        g.At(x, y) = inside ? before.At(int(sx), int(sy)) : outside;
      }
  }
};

// The pixman way: many seeded random operations, each checked against the
// per-pixel reference on the same picture.
TEST(RasterOps, RandomOperationsMatchThePerPixelReference) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> coordinate(-3, 11), kind(0, 3);
  const auto anyRect = [&] {
    return TRect{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
  };
  Picture actual = RandomPicture(8, 6, random);
  Picture expected = actual;
  for (int step = 0; step < 4000; ++step) {
    const TRect r = anyRect(), source = anyRect();
    const std::uint32_t colour = 0xFF000000u | (random() & 0xFFFFFFu);
    std::string what;
    switch (kind(random)) {
      case 0:
        raster::FillRect(BufferOf(actual), ClipAroundCutout, r, raster::Combine::Copy, colour);
        Reference::Fill(expected, r, raster::Combine::Copy, colour);
        what = "copy fill";
        break;
      case 1:
        raster::FillRect(BufferOf(actual), ClipAroundCutout, r, raster::Combine::Invert, colour);
        Reference::Fill(expected, r, raster::Combine::Invert, colour);
        what = "invert";
        break;
      case 2:
        raster::AndRect(BufferOf(actual), ClipAroundCutout, r, colour);
        Reference::And(expected, r, colour);
        what = "and";
        break;
      default:
        raster::CopyBlock(BufferOf(actual), ClipAroundCutout, r, BufferOf(actual), source, 0xFFF0F0F0u);
        Reference::Copy(expected, r, source, 0xFFF0F0F0u);
        what = "copy block from " + Show(source);
        break;
    }
    ASSERT_TRUE(SamePixels(actual, expected, EveryBit)) << "step " << step << ": " << what << " to " << Show(r);
  }
}

// Row y of a grid as a vector, for short literal expectations.
std::vector<std::uint32_t> Row(const Picture& g, int y) {
  return {g.pixels.begin() + y * g.width, g.pixels.begin() + (y + 1) * g.width};
}

TEST(CopyBlock, MirrorsColumnsInPlaceForEvenAndOddWidths) {
  std::mt19937 random(7);
  for (int width : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE("width " + std::to_string(width));
    Picture grid = RandomPicture(16, 2, random);
    const Picture before = grid;
    const TRect all{0, 0, 16, 2};
    raster::CopyBlock(BufferOf(grid), {&all, 1}, TRect{10 + width, 0, 10, 2}, BufferOf(grid),
                      TRect{10, 0, 10 + width, 2}, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool inArea = x >= 10 && x < 10 + width;
        const int from = inArea ? 10 + width - 1 - (x - 10) : x;  // column 10+k gets 10+W-1-k
        EXPECT_EQ(grid.At(x, y), before.At(from, y)) << "column " << x << ", row " << y;
      }
    if (width % 2 == 1) {
      EXPECT_EQ(grid.At(10 + width / 2, 0), before.At(10 + width / 2, 0)) << "middle column";
    }
  }
}

TEST(CopyBlock, ReadsAnOverlappingSourceWholeBeforeWriting) {
  const TRect all{0, 0, 4, 1};
  Picture right(4, 1), left(4, 1);
  right.pixels = left.pixels = {0xFFA00000, 0xFFB00000, 0xFFC00000, 0xFFD00000};
  raster::CopyBlock(BufferOf(right), {&all, 1}, {1, 0, 4, 1}, BufferOf(right), {0, 0, 3, 1}, 0);
  EXPECT_EQ(Row(right, 0), (std::vector<std::uint32_t>{0xFFA00000, 0xFFA00000, 0xFFB00000, 0xFFC00000}));
  raster::CopyBlock(BufferOf(left), {&all, 1}, {0, 0, 3, 1}, BufferOf(left), {1, 0, 4, 1}, 0);
  EXPECT_EQ(Row(left, 0), (std::vector<std::uint32_t>{0xFFB00000, 0xFFC00000, 0xFFD00000, 0xFFD00000}));
}

TEST(CopyBlock, StretchesByNearestNeighbour) {
  const std::uint32_t a = 0xFF0000AA, b = 0xFF0000BB, c = 0xFF0000CC, d = 0xFF0000DD, o = 0xFF000000;
  const TRect all{0, 0, 6, 3};
  Picture grid(6, 3);
  const auto reset = [&] {
    grid.pixels.assign(18, o), grid.At(0, 0) = a, grid.At(1, 0) = b, grid.At(2, 0) = c, grid.At(3, 0) = d;
  };
  reset();  // 2 x 1 to 4 x 2: each pixel doubled both ways
  raster::CopyBlock(BufferOf(grid), {&all, 1}, {2, 1, 6, 3}, BufferOf(grid), {0, 0, 2, 1}, 0);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::uint32_t>{o, o, a, a, b, b}));
  EXPECT_EQ(Row(grid, 2), (std::vector<std::uint32_t>{o, o, a, a, b, b}));
  reset();  // the same, mirrored
  raster::CopyBlock(BufferOf(grid), {&all, 1}, {6, 1, 2, 2}, BufferOf(grid), {0, 0, 2, 1}, 0);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::uint32_t>{o, o, b, b, a, a}));
  reset();  // 4 x 1 to 2 x 1: every second pixel, from the first
  raster::CopyBlock(BufferOf(grid), {&all, 1}, {0, 2, 2, 3}, BufferOf(grid), {0, 0, 4, 1}, 0);
  EXPECT_EQ(Row(grid, 2), (std::vector<std::uint32_t>{a, c, o, o, o, o}));
}

TEST(CopyBlock, SourceOutsideTheBufferReadsTheOutsideColour) {
  const std::uint32_t face = 0xFFF0F0F0;
  Picture grid(3, 2);
  grid.pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006};
  const TRect all{0, 0, 3, 2};
  raster::CopyBlock(BufferOf(grid), {&all, 1}, {0, 0, 3, 2}, BufferOf(grid), {-2, -1, 1, 1}, face);
  EXPECT_EQ(grid.pixels, (std::vector<std::uint32_t>{face, face, face, face, face, 0xFF000001}));
}

TEST(CopyBlock, ExtremeRectanglesNeitherCrashNorOverflow) {
  std::mt19937 random(3);
  const TRect all{0, 0, 3, 2};
  const TRect extremes[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                            {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
                            {INT32_MAX, 0, INT32_MIN, 2},
                            {INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MIN + 1},
                            {INT32_MAX - 1, 0, INT32_MAX, 1},
                            {0, 0, 3, 2}};
  for (const TRect& dest : extremes)
    for (const TRect& source : extremes) {
      Picture grid = RandomPicture(3, 2, random);
      Picture expected = grid;
      raster::CopyBlock(BufferOf(grid), {&all, 1}, dest, BufferOf(grid), source, 0xFFF0F0F0u);
      Reference::Copy(expected, dest, source, 0xFFF0F0F0u);
      EXPECT_TRUE(SamePixels(grid, expected, EveryBit)) << Show(source) << " to " << Show(dest);
    }
}

TEST(DrawImage, BlendsByAlphaAndClipsAtTheEdges) {
  const TRect all{0, 0, 3, 2};
  Picture grid(3, 2, 0xFF000000u);
  const std::vector<std::uint32_t> white(3, 0xFFFFFFFF);
  const std::vector<std::uint8_t> alpha = {0, 128, 255};
  raster::DrawImage(BufferOf(grid), {&all, 1}, 0, 0, {white.data(), alpha.data(), 3, 1});
  // 0 leaves black, 255 is white, 128 is (255 * 128 + 127) / 255 = 128.
  EXPECT_EQ(Row(grid, 0), (std::vector<std::uint32_t>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));

  // A 3 x 2 image one pixel up and left: its pixel (1, 1) lands on (0, 0).
  const std::vector<std::uint32_t> image = {1, 2, 3, 4, 5, 6};
  raster::DrawImage(BufferOf(grid), {&all, 1}, -1, -1, {image.data(), nullptr, 3, 2});
  EXPECT_EQ(Row(grid, 0), (std::vector<std::uint32_t>{5, 6, 0xFFFFFFFF}));
  const Picture before = grid;
  for (int corner : {INT32_MIN, INT32_MAX - 1, INT32_MAX})
    raster::DrawImage(BufferOf(grid), {&all, 1}, corner, corner, {image.data(), nullptr, 3, 2});
  EXPECT_EQ(grid.pixels, before.pixels);
}

}  // namespace
}  // namespace pixblock
