// Regions, clipping, shapes and paths on small hand-built files whose
// pixels are known exactly: each case says, pixel by pixel, what is black
// and what stays white. Regions must be their exact pixels, never a
// bounding box; every record family is played through both formats where
// both have it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
using Mask = std::function<bool(int x, int y)>;  // true: the pixel is black

// Every pixel black where the mask says so and white elsewhere; on a miss
// prints the first wrong pixel, the count, and the picture as text.
void expect_pixels(const Picture& image, const Mask& black, const std::string& name) {
  int wrong = 0;
  QPoint first(-1, -1);
  std::string picture;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      bool expected = black(x, y);
      bool ok = image.At(x, y) == (expected ? Black : White);
      picture += image.At(x, y) == Black ? '#' : image.At(x, y) == White ? '.' : '?';
      if (!ok && wrong++ == 0) first = QPoint(x, y);
    }
    picture += '\n';
  }
  EXPECT_EQ(wrong, 0) << name << ": first wrong pixel at (" << first.x() << ", " << first.y() << ")\n" << picture;
}

// A cell [left, right) x [top, bottom), as both formats give region rectangles.
struct Cell {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A 12 x 12 ring: the band [2, 10) x [2, 10) with the hole [4, 8) x [4, 8).
const std::vector<Cell> Ring{{2, 2, 10, 4}, {2, 4, 4, 8}, {8, 4, 10, 8}, {2, 8, 10, 10}};
bool in_ring(int x, int y) { return Cell{2, 2, 10, 10}.contains(x, y) && !Cell{4, 4, 8, 8}.contains(x, y); }

// ---- WMF: one logical unit a pixel unless the case scales it.

WmfRecord solid_brush(std::uint32_t colour) {  // META_CREATEBRUSHINDIRECT
  return {0x02FC, {0, std::uint16_t(colour), std::uint16_t(colour >> 16), 0}};
}
const WmfRecord WmfNullPen{0x02FA, {5, 0, 0, 0, 0}};  // META_CREATEPENINDIRECT PS_NULL
WmfRecord select(std::uint16_t slot) { return {0x012D, {slot}}; }
WmfRecord rectangle(int left, int top, int right, int bottom) {
  return {0x041B, {std::uint16_t(bottom), std::uint16_t(right), std::uint16_t(top), std::uint16_t(left)}};
}

// META_CREATEREGION with one scan per band of cells: a band's cells share
// top and bottom, each gives a left/right pair.
WmfRecord wmf_region(const std::vector<std::vector<Cell>>& bands) {
  WmfRecord r{0x06FF, {0, 6, 0, 0, 0, std::uint16_t(bands.size()), 0, 0, 0, 0, 0}};
  for (const std::vector<Cell>& band : bands) {
    auto count = std::uint16_t(band.size() * 2);
    r.params.insert(r.params.end(), {count, std::uint16_t(band[0].top), std::uint16_t(band[0].bottom)});
    for (const Cell& c : band) r.params.insert(r.params.end(), {std::uint16_t(c.left), std::uint16_t(c.right)});
    r.params.push_back(count);
  }
  return r;
}
const WmfRecord WmfRing = wmf_region({{Ring[0]}, {Ring[1], Ring[2]}, {Ring[3]}});

// ---- EMF: frames in 0.01 mm on the fixtures' 96-dpi device.

constexpr int Frame12 = 318;   // 12 pixels
constexpr int Frame16 = 423;   // 16 pixels
constexpr int Frame40 = 1058;  // 40 pixels
const EmfRecord EmfBlackBrush{37, {0x80000004}}, EmfNullPen{37, {0x80000008}};
const EmfRecord EmfWhole{43, {0, 0, 41, 41}};  // Rectangle past every picture here

// RGNDATA: header (dwSize, iType, nCount, nRgnSize, rcBound), then RECTLs.
std::vector<std::uint32_t> region_data(const std::vector<Cell>& cells) {
  std::vector<std::uint32_t> d{32, 1, std::uint32_t(cells.size()), std::uint32_t(cells.size() * 16), 0, 0, 0, 0};
  for (const Cell& c : cells)
    d.insert(d.end(), {std::uint32_t(c.left), std::uint32_t(c.top), std::uint32_t(c.right), std::uint32_t(c.bottom)});
  return d;
}
std::uint32_t data_size(const std::vector<Cell>& cells) { return std::uint32_t(32 + 16 * cells.size()); }

EmfRecord clip_region(const std::vector<Cell>& cells, std::uint32_t mode) {
  EmfRecord r{75, {data_size(cells), mode}};  // EMR_EXTSELECTCLIPRGN
  for (std::uint32_t v : region_data(cells)) r.params.push_back(v);
  return r;
}
// EMR_FILLRGN, EMR_FRAMERGN, EMR_INVERTRGN, EMR_PAINTRGN: bounds, size, then
// the brush (and the frame's size) where the record has them.
EmfRecord region_record(std::uint32_t type, const std::vector<Cell>& cells, std::vector<std::uint32_t> extra) {
  EmfRecord r{type, {0, 0, 0, 0, data_size(cells)}};
  r.params.insert(r.params.end(), extra.begin(), extra.end());
  for (std::uint32_t v : region_data(cells)) r.params.push_back(v);
  return r;
}

}  // namespace

TEST(MetafileRegions, FillsExactlyTheRegionsPixels) {
  struct Case {
    const char* name;
    Bytes file;
    Mask black;
  };
  // Slots in the WMF table: 0 the brush, 1 the pen, 2 the region.
  const std::vector<WmfRecord> wmfSetup{solid_brush(0), WmfNullPen, WmfRing};
  auto wmf = [&](std::vector<WmfRecord> more, int unitsPerPixel = 1) {
    std::vector<WmfRecord> all = wmfSetup;
    all.insert(all.end(), more.begin(), more.end());
    return placeable_wmf(0, 0, 12 * unitsPerPixel, 12 * unitsPerPixel, 96 * unitsPerPixel, all);
  };
  // The ring in logical units twice the pixels: [4, 20) with a hole [8, 16).
  const WmfRecord doubled = wmf_region({{{4, 4, 20, 8}}, {{4, 8, 8, 16}, {16, 8, 20, 16}}, {{4, 16, 20, 20}}});
  const Case cases[] = {
      {"WMF FillRegion", wmf({{0x0228, {2, 0}}}), in_ring},
      {"WMF PaintRegion with the selected brush", wmf({select(0), {0x012B, {2}}}), in_ring},
      {"WMF InvertRegion", wmf({{0x012A, {2}}}), in_ring},
      {"WMF region as the clip", wmf({{0x012C, {2}}, select(0), select(1), rectangle(0, 0, 12, 12)}), in_ring},
      {"WMF region selected as an object clips", wmf({select(2), select(0), select(1), rectangle(0, 0, 12, 12)}),
       in_ring},
      {"WMF region in logical units follows the mapping",
       placeable_wmf(0, 0, 24, 24, 192, {solid_brush(0), WmfNullPen, doubled, {0x0228, {2, 0}}}), in_ring},
      {"EMF FillRgn", emf(0, 0, Frame12, Frame12, {region_record(71, Ring, {0x80000004})}), in_ring},
      {"EMF PaintRgn", emf(0, 0, Frame12, Frame12, {EmfBlackBrush, region_record(74, Ring, {})}), in_ring},
      {"EMF InvertRgn", emf(0, 0, Frame12, Frame12, {region_record(73, Ring, {})}), in_ring},
      {"EMF region clip", emf(0, 0, Frame12, Frame12, {clip_region(Ring, 5), EmfBlackBrush, EmfNullPen, EmfWhole}),
       in_ring},
  };
  for (const Case& c : cases) expect_pixels(played(c.file), c.black, c.name);
}

TEST(MetafileRegions, CombinesTheClipByEveryMode) {
  // A = [2, 8)^2 selected first, then B = [5, 11)^2 combined by the mode.
  const Cell a{2, 2, 8, 8}, b{5, 5, 11, 11};
  struct Case {
    const char* name;
    std::uint32_t mode;
    Mask black;
  };
  const Case cases[] = {
      {"RGN_AND", 1, [&](int x, int y) { return a.contains(x, y) && b.contains(x, y); }},
      {"RGN_OR", 2, [&](int x, int y) { return a.contains(x, y) || b.contains(x, y); }},
      {"RGN_XOR", 3, [&](int x, int y) { return a.contains(x, y) != b.contains(x, y); }},
      {"RGN_DIFF", 4, [&](int x, int y) { return a.contains(x, y) && !b.contains(x, y); }},
      {"RGN_COPY", 5, [&](int x, int y) { return b.contains(x, y); }},
  };
  for (const Case& c : cases) {
    Bytes file = emf(0, 0, Frame16, Frame16,
                     {clip_region({a}, 5), clip_region({b}, c.mode), EmfBlackBrush, EmfNullPen, EmfWhole});
    expect_pixels(played(file), c.black, c.name);
  }
  // No region with RGN_COPY: back to no clip at all.
  Bytes reset = emf(0, 0, Frame16, Frame16, {clip_region({a}, 5), {75, {0, 5}}, EmfBlackBrush, EmfNullPen, EmfWhole});
  expect_pixels(
      played(reset), [](int, int) { return true; }, "null region, RGN_COPY");
}

TEST(MetafileRegions, FramesInsideTheRegionByTheFramesWidthAndHeight) {
  // The region [2, 14) x [3, 13), framed 3 pixels wide and 2 high.
  const Cell box{2, 3, 14, 13};
  Mask frame = [&](int x, int y) {
    return box.contains(x, y) && !Cell{box.left + 3, box.top + 2, box.right - 3, box.bottom - 2}.contains(x, y);
  };
  // FrameRegion: region, brush, height, width.
  Bytes wmf = placeable_wmf(0, 0, 16, 16, 96, {solid_brush(0), wmf_region({{box}}), {0x0429, {1, 0, 2, 3}}});
  expect_pixels(played(wmf), frame, "WMF FrameRegion");
  Bytes emfFile = emf(0, 0, Frame16, Frame16, {region_record(72, {box}, {0x80000004, 3, 2})});
  expect_pixels(played(emfFile), frame, "EMF FrameRgn");
  // A ring's frame follows its hole too: a ring with a 4-pixel band, framed
  // 1 pixel, keeps the pixels with a neighbour outside the ring.
  const std::vector<Cell> thick{{1, 1, 11, 5}, {1, 5, 5, 7}, {7, 5, 11, 7}, {1, 7, 11, 11}};
  auto in_thick = [&](int x, int y) {
    for (const Cell& c : thick)
      if (c.contains(x, y)) return true;
    return false;
  };
  Bytes ring = emf(0, 0, Frame12, Frame12, {region_record(72, thick, {0x80000004, 1, 1})});
  expect_pixels(
      played(ring),
      [&](int x, int y) {
        return in_thick(x, y) &&
               !(in_thick(x - 1, y) && in_thick(x + 1, y) && in_thick(x, y - 1) && in_thick(x, y + 1));
      },
      "EMF FrameRgn of a ring");
}

TEST(MetafileRegions, OffsetsTheClip) {
  // Clip [2, 6) x [2, 6), moved 5 right and 3 down: [7, 11) x [5, 9).
  Mask moved = [](int x, int y) { return Cell{7, 5, 11, 9}.contains(x, y); };
  Bytes emfFile = emf(0, 0, Frame16, Frame16, {{30, {2, 2, 6, 6}}, {26, {5, 3}}, EmfBlackBrush, EmfNullPen, EmfWhole});
  expect_pixels(played(emfFile), moved, "EMF OffsetClipRgn");
  // WMF: IntersectClipRect (bottom, right, top, left), OffsetClipRgn (y, x).
  Bytes wmf = placeable_wmf(0, 0, 16, 16, 96,
                            {solid_brush(0),
                             WmfNullPen,
                             {0x0416, {6, 6, 2, 2}},
                             {0x0220, {3, 5}},
                             select(0),
                             select(1),
                             rectangle(0, 0, 16, 16)});
  expect_pixels(played(wmf), moved, "WMF OffsetClipRgn");
  // An offset past the end of device space (2^31 - 1 logical units at one
  // unit a pixel) fails and leaves the clip where it was, as GDI's does;
  // the next offset still moves it.
  Bytes far =
      emf(0, 0, Frame16, Frame16,
          {{30, {2, 2, 6, 6}}, {26, {0x7FFFFFFF, 0x7FFFFFFF}}, {26, {5, 3}}, EmfBlackBrush, EmfNullPen, EmfWhole});
  expect_pixels(played(far), moved, "EMF OffsetClipRgn past device space, then within it");
  // A region clip moves whole, hole and all.
  Bytes ring = placeable_wmf(0, 0, 16, 16, 96,
                             {solid_brush(0),
                              WmfNullPen,
                              WmfRing,
                              {0x012C, {2}},
                              {0x0220, {3, 4}},
                              select(0),
                              select(1),
                              rectangle(0, 0, 16, 16)});
  expect_pixels(
      played(ring), [](int x, int y) { return in_ring(x - 4, y - 3); }, "WMF region clip offset");
}

TEST(MetafileRegions, AnUnbuildableWmfRegionTakesNoSlot) {
  // A region record too short for its header, then a red brush: the brush
  // takes slot 0, so selecting slot 0 fills red.
  Bytes file = placeable_wmf(0, 0, 12, 12, 96,
                             {{0x06FF, {8, 8, 2, 2}}, solid_brush(0x0000FF), select(0), rectangle(2, 2, 10, 10)});
  EXPECT_EQ(played(file).At(5, 5), 0xFFFF0000u);
}

namespace {

// Shapes on a 40 x 40 EMF, one logical unit a pixel, filled black with no
// outline. A pixel may go either way within a pixel of the known outline.
struct Shape {
  const char* name;
  std::vector<EmfRecord> records;
  std::function<double(double x, double y)> distance;  // signed: < 0 inside
};

void expect_shape(const Shape& s) {
  std::vector<EmfRecord> all{EmfBlackBrush, EmfNullPen};
  all.insert(all.end(), s.records.begin(), s.records.end());
  Picture image = played(emf(0, 0, Frame40, Frame40, all));
  ASSERT_EQ(QSize(image.width, image.height), QSize(40, 40));
  expect_pixels(
      image,
      [&](int x, int y) {
        double d = s.distance(x + 0.5, y + 0.5);
        if (std::abs(d) < 1) return image.At(x, y) == Black;  // on the outline: either
        return d < 0;
      },
      s.name);
}

// Inside a disc of radius 18 at (20, 20), as a signed distance.
double disc(double x, double y) { return std::hypot(x - 20, y - 20) - 18; }

}  // namespace

TEST(MetafileShapes, PieAndChordFillTheirKnownOutlines) {
  // Box (2, 2)-(38, 38); radials to the right (0 degrees) and the top (90).
  auto arc = [](std::uint32_t type) { return EmfRecord{type, {2, 2, 38, 38, 38, 20, 20, 2}}; };
  const EmfRecord clockwise{57, {2}};  // SetArcDirection(AD_CLOCKWISE)
  const Shape shapes[] = {
      // Counter-clockwise from 0 to 90 degrees: the top-right quarter.
      {"pie",
       {arc(47)},
       [](double x, double y) {
         return std::max({disc(x, y), 20 - x, y - 20});
       }},
      {"pie, clockwise: the other three quarters",
       {clockwise, arc(47)},
       [](double x, double y) { return std::max(disc(x, y), std::min(x - 20, 20 - y)); }},
      // The chord cuts along the line from (38, 20) to (20, 2): x - y = 18.
      {"chord", {arc(46)}, [](double x, double y) { return std::max(disc(x, y), (18 - (x - y)) / std::sqrt(2.0)); }},
  };
  for (const Shape& s : shapes) expect_shape(s);
}

TEST(MetafileShapes, ThinEllipseOutlinesAreSymmetricClosedAndTouchTheirBox) {
  // Ellipse with the default one-pixel pen and a null brush: the outline
  // spans the box's first to last column and row, mirrors about both
  // axes, and each of its pixels has two neighbours on it.
  const Cell boxes[] = {{2, 2, 31, 19}, {3, 3, 12, 36}, {5, 5, 26, 26}, {4, 10, 36, 14}};
  for (const Cell& b : boxes) {
    SCOPED_TRACE(testing::Message() << "Ellipse(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom
                                    << ")");
    Picture image = played(
        emf(0, 0, Frame40, Frame40,
            {{37, {0x80000005}},
             {42, {std::uint32_t(b.left), std::uint32_t(b.top), std::uint32_t(b.right), std::uint32_t(b.bottom)}}}));
    auto on = [&](int x, int y) { return image.Contains(x, y) && image.At(x, y) == Black; };
    int asymmetric = 0, lonely = 0, outside = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (!on(x, y)) continue;
        outside += !b.contains(x, y);
        asymmetric += !on(b.left + b.right - 1 - x, y) || !on(x, b.top + b.bottom - 1 - y);
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && on(x + dx, y + dy);
        lonely += neighbours < 2;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(asymmetric, 0);
    EXPECT_EQ(lonely, 0);
    EXPECT_TRUE(on(b.left, (b.top + b.bottom - 1) / 2)) << "left side";
    EXPECT_TRUE(on(b.right - 1, (b.top + b.bottom - 1) / 2)) << "right side";
    EXPECT_TRUE(on((b.left + b.right - 1) / 2, b.top)) << "top";
    EXPECT_TRUE(on((b.left + b.right - 1) / 2, b.bottom - 1)) << "bottom";
  }
}

TEST(MetafileShapes, ArcsFromTheCurrentPositionMoveIt) {
  // MoveTo(2, 20), then the top-right quarter of the circle of radius 10 at
  // (20, 20), from (30, 20) to (20, 10), with a line to its start; then
  // LineTo(20, 2) from where the arc ended.
  auto f32 = [](float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
  };
  struct Case {
    const char* name;
    EmfRecord arc;
  };
  const Case cases[] = {
      {"AngleArc from 0 degrees sweeping 90", {41, {20, 20, 10, f32(0), f32(90)}}},
      {"ArcTo with radials to the right and the top", {55, {10, 10, 30, 30, 40, 20, 20, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture image = played(emf(0, 0, Frame40, Frame40, {{27, {2, 20}}, c.arc, {54, {20, 2}}}));
    auto near_black = [&](double x, double y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (image.At(int(x) + dx, int(y) + dy) == Black) return true;
      return false;
    };
    EXPECT_EQ(image.At(10, 20), Black) << "the line to the arc's start";
    EXPECT_TRUE(near_black(20 + 7.07, 20 - 7.07)) << "the arc at 45 degrees";
    EXPECT_FALSE(near_black(20 - 7.07, 20 + 7.07)) << "nothing at 225 degrees";
    EXPECT_FALSE(near_black(20, 30)) << "nothing at 270 degrees";
    EXPECT_EQ(image.At(20, 5), Black) << "the line from the arc's end";
  }
}

TEST(MetafileShapes, WidenPathFillsTheStrokesOutline) {
  // A path of one line, widened with a 6-pixel pen and filled: a band
  // 6 rows high; filled unwidened it would be empty.
  // ExtCreatePen: geometric, flat caps, mitre joins, 6 wide, solid black.
  const EmfRecord widePen{95, {1, 0, 0, 0, 0, 0x00012200, 6, 0, 0, 0, 0}};
  std::vector<EmfRecord> records{widePen,  {37, {1}}, EmfBlackBrush,       {59, {}}, {27, {8, 20}}, {54, {32, 20}},
                                 {60, {}}, {66, {}},  {62, {0, 0, 40, 40}}};
  expect_pixels(
      played(emf(0, 0, Frame40, Frame40, records)), [](int x, int y) { return x >= 8 && x < 32 && y >= 17 && y < 23; },
      "WidenPath, FillPath");
}

TEST(MetafileShapes, MixingPensAndBrushesTouchEachPixelOnce) {
  // R2_XORPEN, a blue pen and the white brush on white: the fill inside
  // turns black (white ^ white), the outline yellow (blue ^ white); a fill
  // under the outline would turn it back to blue.
  constexpr QRgb Yellow = 0xFFFFFF00;
  Bytes wmf = placeable_wmf(0, 0, 12, 12, 96,
                            {{0x02FA, {0, 0, 0, 0, 0x00FF}}, select(0), {0x0104, {7}}, rectangle(2, 2, 10, 10)});
  Picture image = played(wmf);
  EXPECT_EQ(image.At(2, 5), Yellow) << "Rectangle outline";
  EXPECT_EQ(image.At(9, 5), Yellow) << "Rectangle outline, right";
  EXPECT_EQ(image.At(5, 5), Black) << "Rectangle fill";
  // StrokeAndFillPath of the same square in EMF.
  Bytes path = emf(0, 0, Frame12, Frame12,
                   {{38, {1, 0, 0, 0, 0x00FF0000}},
                    {37, {1}},
                    {20, {7}},
                    {59, {}},
                    {43, {2, 2, 10, 10}},
                    {60, {}},
                    {63, {0, 0, 12, 12}}});
  Picture stroked = played(path);
  EXPECT_EQ(stroked.At(2, 5), Yellow) << "StrokeAndFillPath outline";
  EXPECT_EQ(stroked.At(5, 5), Black) << "StrokeAndFillPath fill";
}

TEST(MetafileShapes, StrokeAndFillPathClosesOpenFigures) {
  // An open triangle (2, 2), (20, 2), (2, 20) with no CloseFigure: the fill
  // closes it, and so does the outline, along the diagonal back to (2, 2).
  constexpr QRgb Red = 0xFFFF0000;
  Bytes file = emf(0, 0, Frame40, Frame40,
                   {{38, {1, 0, 0, 0, 0x000000FF}},
                    {37, {1}},
                    EmfBlackBrush,
                    {59, {}},
                    {27, {2, 2}},
                    {54, {20, 2}},
                    {54, {2, 20}},
                    {60, {}},
                    {63, {0, 0, 40, 40}}});
  Picture image = played(file);
  EXPECT_EQ(image.At(2, 10), Red) << "the closing edge";
  EXPECT_EQ(image.At(10, 2), Red) << "the first edge";
  EXPECT_EQ(image.At(6, 6), Black) << "the fill";
}

TEST(MetafileShapes, PolyDrawFollowsItsPointTypes) {
  // PT_MOVETO (2, 2), PT_LINETO (20, 2), PT_LINETO | PT_CLOSEFIGURE (20, 20):
  // the top, the right side and the diagonal back to (2, 2).
  constexpr std::uint32_t Types = 0x06 | 0x02 << 8 | 0x03 << 16;
  struct Case {
    const char* name;
    EmfRecord record;
    bool drawn;
  };
  const Case cases[] = {
      {"EMR_POLYDRAW", {56, {0, 0, 0, 0, 3, 2, 2, 20, 2, 20, 20, Types}}, true},
      {"EMR_POLYDRAW16", {92, {0, 0, 0, 0, 3, 2 | 2 << 16, 20 | 2 << 16, 20 | 20 << 16, Types}}, true},
      // A lone PT_BEZIERTO: GDI draws none of it.
      {"a Bezier point alone", {56, {0, 0, 0, 0, 3, 2, 2, 20, 2, 20, 20, 0x06 | 0x02 << 8 | 0x04 << 16}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture image = played(emf(0, 0, Frame40, Frame40, {c.record}));
    QRgb line = c.drawn ? Black : White;
    EXPECT_EQ(image.At(10, 2), line) << "top";
    EXPECT_EQ(image.At(20, 10), line) << "right side";
    EXPECT_EQ(image.At(11, 11), line) << "the closing diagonal";
    EXPECT_EQ(image.At(2, 10), White) << "no left side";
  }
}

TEST(MetafileMapping, WmfViewportOriginMovesInPixels) {
  // 10 logical units a pixel; OffsetViewportOrg(5, 3) moves the drawing 5
  // pixels right and 3 down, not half a pixel.
  Bytes file =
      placeable_wmf(0, 0, 200, 200, 960,
                    {solid_brush(0), WmfNullPen, select(0), select(1), {0x0211, {3, 5}}, rectangle(20, 20, 60, 60)});
  expect_pixels(
      played(file),
      [](int x, int y) {
        return Cell{7, 5, 11, 9}.contains(x, y);
      },
      "OffsetViewportOrg");
}

TEST(MetafileMapping, WmfBoxSpansOneHundredthMillimetreLess) {
  // An 11-inch box at 2540 units an inch on 1056 pixels: x = 19830 lies at
  // 749.48 pixels of the whole box but at 749.505 of the box less 0.01 mm,
  // so a fill from there starts on pixel 750.
  Bytes file = placeable_wmf(0, 0, 27940, 254, 2540,
                             {solid_brush(0), WmfNullPen, select(0), select(1), rectangle(19830, 0, 27940, 254)});
  Picture image = played(file);
  ASSERT_EQ(image.width, 1056);
  EXPECT_EQ(image.At(749, 5), White);
  EXPECT_EQ(image.At(750, 5), Black);
}
