// Region fills and rectangles' fills fill whole-pixel rectangles as
// rectangles (see GdiDevice::FillPixelRects and DrawBox): every pixel of the
// region or box must take the mix of the brush and what was under it
// exactly once, nothing outside it may change, and a rectangle's outline
// is drawn over its fill. The region has a hole and bands of several spans,
// and the ground differs from pixel to pixel, so a mix that reads it shows
// a pixel missed, filled twice or filled outside.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <optional>
#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;
using pixblock::test::SamePixels;

namespace {

constexpr int Width = 24, Height = 16;

// Cells [left, right) x [top, bottom), one logical unit a pixel.
struct Cell {
  int left, top, right, bottom;
};
// A frame with two windows: a full band, a band of three spans, a full band.
const std::vector<std::vector<Cell>> Bands{
    {{2, 2, 22, 5}},
    {{2, 5, 6, 11}, {10, 5, 14, 11}, {18, 5, 22, 11}},
    {{2, 11, 22, 14}},
};

QRegion Area() {
  QRegion area;
  for (const auto& band : Bands)
    for (const Cell& c : band) area += QRect(c.left, c.top, c.right - c.left, c.bottom - c.top);
  return area;
}

// META_CREATEREGION: one scan a band.
WmfRecord Region() {
  WmfRecord r{0x06FF, {0, 6, 0, 0, 0, std::uint16_t(Bands.size()), 0, 0, 0, 0, 0}};
  for (const auto& band : Bands) {
    auto count = std::uint16_t(band.size() * 2);
    r.params.insert(r.params.end(), {count, std::uint16_t(band[0].top), std::uint16_t(band[0].bottom)});
    for (const Cell& c : band) r.params.insert(r.params.end(), {std::uint16_t(c.left), std::uint16_t(c.right)});
    r.params.push_back(count);
  }
  return r;
}

// Every pixel a different mix of bits.
QImage Ground() {
  QImage ground(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      ground.setPixel(x, y, qRgb((x * 29 + y * 7) & 255, (x * 13 ^ y * 41) & 255, (x * y * 3 + 91) & 255));
  return ground;
}

Picture Played(const std::vector<WmfRecord>& records) {
  QImage target = Ground();
  pixblock::PlayMetafile(pixblock::ReadMetafile(placeable_wmf(0, 0, Width, Height, 96, records)), target, QPoint(0, 0),
                         QRegion(target.rect()));
  return ToPicture(target);
}

std::uint16_t Low(std::uint32_t v) { return std::uint16_t(v); }
std::uint16_t High(std::uint32_t v) { return std::uint16_t(v >> 16); }
QRgb ToRgb(std::uint32_t colorref) { return qRgb(colorref & 255, (colorref >> 8) & 255, (colorref >> 16) & 255); }

// An 8 x 8 pattern, row 0 at the top, and META_DIBCREATEPATTERNBRUSH of
// it as a bottom-up 24-bit DIB.
QRgb PatternAt(int x, int y) { return qRgb(x * 32, y * 32, (x + y) % 2 ? 255 : 40); }
WmfRecord PatternBrush() {
  Bytes dib;
  for (std::uint32_t v : {40u, 8u, 8u}) put32(dib, v);
  put16(dib, 1);
  put16(dib, 24);
  for (int i = 0; i < 6; ++i) put32(dib, 0);
  for (int y = 7; y >= 0; --y)
    for (int x = 0; x < 8; ++x) {
      const QRgb p = PatternAt(x, y);
      dib.insert(dib.end(), {std::uint8_t(qBlue(p)), std::uint8_t(qGreen(p)), std::uint8_t(qRed(p))});
    }
  WmfRecord r{0x0142, {5, 0}};  // BS_DIBPATTERNPT, DIB_RGB_COLORS
  for (std::size_t i = 0; i < dib.size(); i += 2) r.params.push_back(std::uint16_t(dib[i] | dib[i + 1] << 8));
  return r;
}

// A solid brush under each of the 16 mixes, and the pattern under those
// Qt's texture fills carry out as GDI does (under the others they do not,
// however the fill is made; the next test holds the pattern to Qt there).
TEST(MetafileRegionFills, EveryPixelOfTheFillTakesTheMixOnce) {
  constexpr std::uint32_t Colour = 0x00C06A35;  // COLORREF
  struct BrushCase {
    const char* name;
    WmfRecord brush;
    QRgb (*at)(int x, int y);
    std::vector<int> mixes;  // R2 codes
  };
  const BrushCase brushes[] = {
      {"solid",
       {0x02FC, {0, Low(Colour), High(Colour), 0}},
       [](int, int) { return ToRgb(Colour); },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"pattern", PatternBrush(), [](int x, int y) { return PatternAt(x % 8, y % 8); }, {1, 4, 9, 10, 11, 12, 13, 16}},
  };
  // Slots: 0 the brush, 1 the region, 2 a null pen.
  struct Fill {
    const char* name;
    QRegion area;
    std::vector<WmfRecord> records;
  };
  const Fill fills[] = {
      {"FillRegion", Area(), {{0x0228, {1, 0}}}},
      {"PaintRegion", Area(), {{0x012D, {0}}, {0x012B, {1}}}},
      {"Rectangle under the null pen",
       QRegion(3, 4, 16, 9),
       {{0x02FA, {5, 0, 0, 0, 0}}, {0x012D, {2}}, {0x012D, {0}}, {0x041B, {13, 19, 4, 3}}}},
  };
  const QImage ground = Ground();
  for (const BrushCase& b : brushes)
    for (const Fill& f : fills)
      for (int rop2 : b.mixes) {
        Picture expected(Width, Height);
        for (int y = 0; y < Height; ++y)
          for (int x = 0; x < Width; ++x)
            expected.At(x, y) = f.area.contains(QPoint(x, y))
                                    ? 0xFF000000 | rop2_mix(rop2, b.at(x, y), ground.pixel(x, y))
                                    : ground.pixel(x, y);
        std::vector<WmfRecord> records{b.brush, Region(), {0x0104, {std::uint16_t(rop2)}}};
        records.insert(records.end(), f.records.begin(), f.records.end());
        const std::string name = std::string(b.name) + " brush, R2 code " + std::to_string(rop2) + ", " + f.name;
        EXPECT_TRUE(SamePixels(Played(records), expected, {}, name)) << name;
      }
}

// A rectangle whose mix does not read the target is its fill, then its
// outline over it: the same as the box filled under the null pen and then
// outlined with a null brush, for thin, dashed and wide pens.
TEST(MetafileRegionFills, ARectanglesOutlineLiesOverItsFill) {
  constexpr std::uint32_t Colour = 0x00C06A35, PenColour = 0x00104080;  // COLORREF
  struct PenCase {
    const char* name;
    std::uint16_t style, width;
  };
  const PenCase pens[] = {{"thin", 0, 0}, {"dashed", 1, 0}, {"three pixels wide", 0, 3}};
  const WmfRecord rectangle{0x041B, {13, 19, 4, 3}};
  for (const PenCase& p : pens)
    for (std::uint32_t rop2 :
         {pixblock::metafile::R2_COPYPEN, pixblock::metafile::R2_NOTCOPYPEN, pixblock::metafile::R2_BLACK}) {
      // Slots: 0 the brush, 1 the pen, 2 a null brush, 3 a null pen.
      const std::vector<WmfRecord> setup{{0x02FC, {0, Low(Colour), High(Colour), 0}},
                                         {0x02FA, {p.style, p.width, 0, Low(PenColour), High(PenColour)}},
                                         {0x02FC, {1, 0, 0, 0}},
                                         {0x02FA, {5, 0, 0, 0, 0}},
                                         {0x0104, {std::uint16_t(rop2)}}};
      auto played = [&](std::vector<WmfRecord> more) {
        std::vector<WmfRecord> records = setup;
        records.insert(records.end(), more.begin(), more.end());
        return Played(records);
      };
      const std::string name = std::string(p.name) + " pen, R2 code " + std::to_string(rop2);
      const Picture both = played({{0x012D, {0}}, {0x012D, {1}}, rectangle});
      const Picture apart = played({{0x012D, {0}}, {0x012D, {3}}, rectangle, {0x012D, {2}}, {0x012D, {1}}, rectangle});
      EXPECT_TRUE(SamePixels(both, apart, {}, name)) << name;
      const Picture outlineOnly = played({{0x012D, {2}}, {0x012D, {1}}, rectangle});
      EXPECT_FALSE(SamePixels(both, outlineOnly, {}, name + " outline only")) << name << ": no fill";
    }
}

// A one-pixel solid outline is the ring of the box's edge pixels, right and
// bottom edges inside the box, over a fill of the rest: boxes from the
// smallest to the whole target, with a null brush and a solid one, and
// boxes cut by a clip rectangle, whose ring is cut with them. (A box
// running off the target loses its last corner pixel to Qt's one-pixel
// stroker, and is left to it: the next test.)
TEST(MetafileRegionFills, AThinOutlineIsTheBoxsRingOfPixels) {
  constexpr std::uint32_t Colour = 0x00C06A35, PenColour = 0x00104080;  // COLORREF
  struct Box {
    int left, top, right, bottom;
  };
  struct Case {
    Box box;
    std::optional<Box> clip;
  };
  const Case cases[] = {{{3, 4, 6, 7}, {}},
                        {{3, 4, 7, 7}, {}},
                        {{3, 4, 6, 14}, {}},
                        {{2, 1, 22, 15}, {}},
                        {{0, 0, 24, 16}, {}},
                        {{2, 1, 22, 15}, Box{5, 3, 12, 20}},
                        {{6, 5, 10, 9}, Box{1, 1, 23, 15}}};
  const QImage ground = Ground();
  for (const Case& c : cases)
    for (bool filled : {false, true}) {
      const Box& b = c.box;
      auto clipped = [&](int x, int y) {
        return c.clip && !(x >= c.clip->left && x < c.clip->right && y >= c.clip->top && y < c.clip->bottom);
      };
      Picture expected(Width, Height);
      for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
          const bool inside = x >= b.left && x < b.right && y >= b.top && y < b.bottom && !clipped(x, y);
          const bool edge = x == b.left || x == b.right - 1 || y == b.top || y == b.bottom - 1;
          expected.At(x, y) = !inside  ? ground.pixel(x, y)
                              : edge   ? ToRgb(PenColour) | 0xFF000000
                              : filled ? ToRgb(Colour) | 0xFF000000
                                       : ground.pixel(x, y);
        }
      std::vector<WmfRecord> records{{0x02FC, {std::uint16_t(filled ? 0 : 1), Low(Colour), High(Colour), 0}},
                                     {0x02FA, {0, 0, 0, Low(PenColour), High(PenColour)}},
                                     {0x012D, {0}},
                                     {0x012D, {1}}};
      if (c.clip)  // META_INTERSECTCLIPRECT: bottom, right, top, left
        records.push_back({0x0416,
                           {std::uint16_t(c.clip->bottom), std::uint16_t(c.clip->right), std::uint16_t(c.clip->top),
                            std::uint16_t(c.clip->left)}});
      records.push_back(
          {0x041B, {std::uint16_t(b.bottom), std::uint16_t(b.right), std::uint16_t(b.top), std::uint16_t(b.left)}});
      const Picture actual = Played(records);
      const std::string name = "box (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " +
                               std::to_string(b.right) + ", " + std::to_string(b.bottom) + ")" +
                               (filled ? " filled" : "");
      EXPECT_TRUE(SamePixels(actual, expected, {}, name)) << name;
    }
}

// A box running off the target is outlined by Qt's one-pixel stroker, as
// a path: held to Qt stroking the same outline over the same fill.
TEST(MetafileRegionFills, AThinOutlineRunningOffTheTargetIsStrokedAsAPath) {
  constexpr std::uint32_t Colour = 0x00C06A35, PenColour = 0x00104080;  // COLORREF
  const QRect boxes[] = {QRect(-5, -3, 14, 11), QRect(15, 10, 15, 10)};
  for (const QRect& box : boxes) {
    QImage reference = Ground();
    {
      QPainter painter(&reference);
      painter.fillRect(box, QColor(ToRgb(Colour)));
      QPainterPath outline;
      outline.addRect(QRectF(box).adjusted(0, 0, -1, -1));
      QPen pen(QColor(ToRgb(PenColour)), 0);
      pen.setCapStyle(Qt::FlatCap);
      painter.strokePath(outline, pen);
    }
    const Picture actual = Played({{0x02FC, {0, Low(Colour), High(Colour), 0}},
                                   {0x02FA, {0, 0, 0, Low(PenColour), High(PenColour)}},
                                   {0x012D, {0}},
                                   {0x012D, {1}},
                                   {0x041B,
                                    {std::uint16_t(box.bottom() + 1), std::uint16_t(box.right() + 1),
                                     std::uint16_t(box.top()), std::uint16_t(box.left())}}});
    EXPECT_TRUE(SamePixels(actual, ToPicture(reference), {}, "off the target"));
  }
}

// Hatches, whose pixels are Qt's patterns, and the pattern under a mix
// that reads the target are held to Qt filling the region's outline with
// the same brush, background and composition.
TEST(MetafileRegionFills, PatternedBrushesFillAsTheRegionsPathDoes) {
  constexpr std::uint32_t Colour = 0x00208040, Background = 0x0090E0F0;  // COLORREF
  struct BrushCase {
    std::string name;
    WmfRecord brush;
    QBrush qt;
  };
  std::vector<BrushCase> brushes{{"the pattern", PatternBrush(), QBrush([] {
                                    QImage pattern(8, 8, QImage::Format_RGB32);
                                    for (int y = 0; y < 8; ++y)
                                      for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, PatternAt(x, y));
                                    return pattern;
                                  }())}};
  const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};  // HS_* 0 to 5
  for (std::uint16_t h = 0; h < 6; ++h)
    brushes.push_back({"HS_* " + std::to_string(h),
                       {0x02FC, {2, Low(Colour), High(Colour), h}},
                       QBrush(QColor(ToRgb(Colour)), hatches[h])});
  struct Mode {
    int rop2;
    QPainter::CompositionMode composition;
  };
  const Mode modes[] = {{13, QPainter::CompositionMode_SourceOver}, {7, QPainter::RasterOp_SourceXorDestination}};
  QPainterPath outline;
  outline.addRegion(Area());
  for (const BrushCase& b : brushes)
    for (const Mode& m : modes)
      for (bool opaque : {false, true}) {
        QImage reference = Ground();
        {
          QPainter painter(&reference);
          painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
          painter.setBackground(QColor(ToRgb(Background)));
          painter.setCompositionMode(m.composition);
          painter.fillPath(outline, b.qt);
        }
        const Picture actual = Played({b.brush,
                                       Region(),
                                       {0x0104, {std::uint16_t(m.rop2)}},
                                       {0x0102, {std::uint16_t(opaque ? 2 : 1)}},
                                       {0x0201, {Low(Background), High(Background)}},
                                       {0x0228, {1, 0}}});
        const std::string name =
            b.name + ", R2 code " + std::to_string(m.rop2) + (opaque ? ", opaque" : ", transparent");
        EXPECT_TRUE(SamePixels(actual, ToPicture(reference), {}, name)) << name;
        // A fill that drew nothing would leave the ground: the brush must show.
        EXPECT_FALSE(SamePixels(actual, ToPicture(Ground()), {}, name + " ground")) << name << " drew nothing";
      }
}

}  // namespace
