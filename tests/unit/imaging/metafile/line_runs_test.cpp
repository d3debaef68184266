// Runs of LINETO and MOVETO records in a one-pixel solid pen, however the
// player hands them to the painter, must draw what Qt draws with one
// drawLine a segment under the same pen, mix, clip and background mode:
// every segment whole and on its own (never joined to the next, whose
// shared end a mix that reads the target would show), in the order of the
// records, none missed or drawn twice, and each under the state its own
// records left.
//
// The reference is independent of the player: each segment's pixels are
// what Qt's one drawLine of it covers on a blank image under the clip, in
// the DC's background mode (which changes how Qt strokes a line), and they
// are mixed into the picture one segment after the other by GDI's own
// definition of the ROP2 code (a bitwise function of pen and target).
// Each script is played as an EMF and as a WMF; its runs are long (longer
// than any batch a player could sensibly keep), and it changes the mix,
// the pen, the background mode, the clip and the mapping between runs, so
// a segment drawn under the state of the records after it shows too.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/record_types.h"
#include "script_reference.h"

using namespace metafile_test;
using namespace pixblock::metafile;

namespace {

// Both formats map three logical units onto a pixel of a 100 x 100
// picture (give or take 0.04 % of the frame's rounding), so a logical
// coordinate 3k + d with d in {-1, 0, 1} lands on pixel k, a third of a
// pixel clear of any rounding edge.
constexpr int Side = 100;
constexpr QRgb Ground = 0xFF6A4C22;
const std::uint32_t PenColours[] = {0x3080F0, 0x20C040, 0xA01090, 0xFFFFFF};  // COLORREFs, 0x00BBGGRR

std::uint32_t Rgb(std::uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// The reference picture: what each record does, done on its own.
class Reference {
 public:
  Reference() : picture_(Side, Side, QImage::Format_RGB32), coverage_(Side, Side, QImage::Format_RGB32) {
    picture_.fill(Ground);
    coverage_.fill(Qt::black);
  }

  void Segment(QPoint from, QPoint to) {
    {
      QPainter painter(&coverage_);
      painter.setRenderHint(QPainter::Antialiasing, false);
      // The background mode changes how Qt strokes a thin line (in opaque
      // mode a line of no length draws nothing, in transparent mode a point).
      painter.setBackgroundMode(opaque_ ? Qt::OpaqueMode : Qt::TransparentMode);
      painter.setClipRegion(clip_);
      QPen pen(Qt::white);
      pen.setWidth(0);
      pen.setCapStyle(Qt::FlatCap);  // a one-pixel LineTo leaves out its last pixel
      painter.setPen(pen);
      painter.drawLine(QLineF(from, to));
    }
    const QRect reach = QRect(from, to).normalized().adjusted(-1, -1, 1, 1).intersected(coverage_.rect());
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
      auto* covered = reinterpret_cast<QRgb*>(coverage_.scanLine(y));
      auto* row = reinterpret_cast<QRgb*>(picture_.scanLine(y));
      for (int x = reach.left(); x <= reach.right(); ++x) {
        if ((covered[x] & 0xFFFFFF) == 0) continue;
        row[x] = 0xFF000000 | rop2_mix(int(rop2_), colour_, row[x] & 0xFFFFFF);
        covered[x] = 0xFF000000;
      }
    }
  }

  // SetPixel takes no mix, only the clip.
  void SetPixel(QPoint at, std::uint32_t rgb) {
    if (clip_.contains(at)) picture_.setPixel(at, 0xFF000000 | rgb);
  }
  void SetMix(std::uint32_t rop2) { rop2_ = rop2; }
  void SetColour(std::uint32_t rgb) { colour_ = rgb; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  void Intersect(const QRect& pixels) { clip_ &= QRegion(pixels); }
  void Exclude(const QRect& pixels) { clip_ -= QRegion(pixels); }
  const QImage& Picture() const { return picture_; }

 private:
  QImage picture_, coverage_;
  QRegion clip_{0, 0, Side, Side};
  std::uint32_t rop2_ = 13, colour_ = 0;
  bool opaque_ = true;  // GDI's default background mode
};

// One script written as EMF and WMF records at once, with its reference.
class Script {
 public:
  Script() {
    emf_ = {{EMR_SETMAPMODE, {MM_ANISOTROPIC}}, {EMR_SETWINDOWEXTEX, {300, 300}}, {EMR_SETVIEWPORTEXTEX, {100, 100}}};
    for (std::uint32_t i = 0; i < std::size(PenColours); ++i) {
      emf_.push_back({EMR_CREATEPEN, {i + 1, 0, 0, 0, PenColours[i]}});
      wmf_.push_back(
          {META_CREATEPENINDIRECT, {0, 0, 0, std::uint16_t(PenColours[i]), std::uint16_t(PenColours[i] >> 16)}});
    }
    SelectPen(0);
  }

  void SelectPen(std::uint32_t index) {
    emf_.push_back({EMR_SELECTOBJECT, {index + 1}});
    wmf_.push_back({META_SELECTOBJECT, {std::uint16_t(index)}});
    reference_.SetColour(Rgb(PenColours[index]));
  }
  void SetMix(std::uint32_t rop2) {
    emf_.push_back({EMR_SETROP2, {rop2}});
    wmf_.push_back({META_SETROP2, {std::uint16_t(rop2)}});
    reference_.SetMix(rop2);
  }
  void SetBackgroundMode(bool opaque) {
    emf_.push_back({EMR_SETBKMODE, {opaque ? OPAQUE : TRANSPARENT}});
    wmf_.push_back({META_SETBKMODE, {std::uint16_t(opaque ? OPAQUE : TRANSPARENT)}});
    reference_.SetOpaque(opaque);
  }
  // The viewport's origin, in pixels.
  void ShiftTo(QPoint origin) {
    emf_.push_back({EMR_SETVIEWPORTORGEX, {std::uint32_t(origin.x()), std::uint32_t(origin.y())}});
    wmf_.push_back({META_SETVIEWPORTORG, {std::uint16_t(origin.y()), std::uint16_t(origin.x())}});
    shift_ = origin;
  }
  // Clip rectangles in pixels (right and bottom edges left out), given to
  // the files in logical units.
  void Intersect(const QRect& pixels) {
    AddClip(EMR_INTERSECTCLIPRECT, META_INTERSECTCLIPRECT, pixels);
    reference_.Intersect(pixels.translated(shift_));
  }
  void Exclude(const QRect& pixels) {
    AddClip(EMR_EXCLUDECLIPRECT, META_EXCLUDECLIPRECT, pixels);
    reference_.Exclude(pixels.translated(shift_));
  }
  // Points in logical units.
  void SetPixel(QPoint p, std::uint32_t colorref) {
    emf_.push_back({EMR_SETPIXELV, {std::uint32_t(p.x()), std::uint32_t(p.y()), colorref}});
    wmf_.push_back(
        {META_SETPIXEL,
         {std::uint16_t(colorref), std::uint16_t(colorref >> 16), std::uint16_t(p.y()), std::uint16_t(p.x())}});
    reference_.SetPixel(Pixel(p), Rgb(colorref));
  }
  void MoveTo(QPoint p) {
    emf_.push_back({EMR_MOVETOEX, {std::uint32_t(p.x()), std::uint32_t(p.y())}});
    wmf_.push_back({META_MOVETO, {std::uint16_t(p.y()), std::uint16_t(p.x())}});
    current_ = p;
  }
  void LineTo(QPoint p) {
    emf_.push_back({EMR_LINETO, {std::uint32_t(p.x()), std::uint32_t(p.y())}});
    wmf_.push_back({META_LINETO, {std::uint16_t(p.y()), std::uint16_t(p.x())}});
    // A LineTo to the current position draws nothing.
    if (p != current_) reference_.Segment(Pixel(current_), Pixel(p));
    current_ = p;
  }
  void Segment(QPoint from, QPoint to) {
    MoveTo(from);
    LineTo(to);
  }

  Picture PlayedEmf() const { return played(emf(0, 0, 2645, 2645, emf_), Ground); }
  Picture PlayedWmf() const { return played(placeable_wmf(0, 0, 300, 300, 288, wmf_), Ground); }
  Picture Expected() const { return ToPicture(reference_.Picture()); }

 private:
  QPoint Pixel(QPoint logical) const {
    return QPoint(int(std::lround(logical.x() / 3.0)), int(std::lround(logical.y() / 3.0))) + shift_;
  }
  void AddClip(std::uint32_t emfType, std::uint16_t wmfFunction, const QRect& pixels) {
    const int left = 3 * pixels.left(), top = 3 * pixels.top();
    const int right = 3 * (pixels.right() + 1), bottom = 3 * (pixels.bottom() + 1);
    emf_.push_back({emfType, {std::uint32_t(left), std::uint32_t(top), std::uint32_t(right), std::uint32_t(bottom)}});
    wmf_.push_back(
        {wmfFunction, {std::uint16_t(bottom), std::uint16_t(right), std::uint16_t(top), std::uint16_t(left)}});
  }

  std::vector<EmfRecord> emf_;
  std::vector<WmfRecord> wmf_;
  Reference reference_;
  QPoint current_, shift_;
};

// A logical point on pixel (x, y), off its centre by `off` thirds.
QPoint At(int x, int y, QPoint off = {}) { return QPoint(3 * x, 3 * y) + off; }

// Random segments, a third continuing from the last one's end (their
// shared ends drawn by both under a mix that reads the target), some a
// pixel or two long, some from off the picture onto it.
void RandomRun(Script& script, std::mt19937& random, int segments) {
  std::uniform_int_distribution<int> place(-15, Side + 15), nudge(-1, 1), step(-2, 2), kind(0, 5);
  QPoint end = At(place(random), place(random));
  script.MoveTo(end);
  for (int i = 0; i < segments; ++i) {
    const int k = kind(random);
    const QPoint off(nudge(random), nudge(random));
    if (k == 0) script.MoveTo(At(place(random), place(random), off));
    const QPoint to = k == 1 ? end + QPoint(3 * step(random), 3 * step(random)) : At(place(random), place(random), off);
    script.LineTo(to);
    end = to;
  }
}

// A dense plot: many segments a column, stepping up and down by a pixel or
// a few, repeating a point, or staying within one pixel off its centre;
// now and then a move within the column, touching what was drawn or clear
// of it, and a step into the next column. Some columns run off the top or
// bottom of the picture.
void DenseRun(Script& script, std::mt19937& random, int segments) {
  std::uniform_int_distribution<int> step(-3, 3), nudge(-1, 1), kind(0, 19), row(-8, Side + 8), far(4, 12);
  int x = std::uniform_int_distribution<int>(0, Side - 1)(random), y = row(random);
  script.MoveTo(At(x, y));
  for (int i = 0; i < segments; ++i) {
    const int k = kind(random);
    if (k == 0) y += (nudge(random) < 0 ? -1 : 1) * far(random);  // mostly clear of the column
    if (k == 3) y += nudge(random);                               // touching it
    if (y < -8 || y > Side + 8) y = row(random);                  // back from far off the picture
    if (k == 0 || k == 3) script.MoveTo(At(x, y, QPoint(0, nudge(random))));
    if (k == 1) x = (x + 1) % Side;
    if (k != 2) y += step(random);  // else the same pixel, or the same point
    script.LineTo(At(x, y, QPoint(0, nudge(random))));
  }
}

// Overlapping, sharing ends, zero length once on the grid, a single
// logical point, crossing every edge of the picture, steep and shallow.
void HandPicked(Script& script) {
  script.Segment(At(10, 10), At(80, 30));
  script.LineTo(At(20, 70));  // shares its start with the last one's end
  script.LineTo(At(20, 10));
  script.LineTo(At(20, 10, {1, -1}));  // zero length on the grid
  script.LineTo(At(20, 10, {1, -1}));  // a single logical point
  script.LineTo(At(90, 10));
  script.Segment(At(15, 40), At(85, 40));  // overlapping each other
  script.Segment(At(85, 40), At(15, 40));
  script.Segment(At(-20, 50), At(120, 55));  // through the left and right edges
  script.Segment(At(45, -30), At(50, 130));  // through the top and bottom
  script.Segment(At(-5, -5), At(104, 104));  // corner to corner, off both
  script.Segment(At(60, 60), At(61, 62));
  script.Segment(At(5, 95), At(6, 95));
}

// One mix in one background mode, a picture of its own, so that no later
// run covers what an earlier one got wrong: the hand-picked segments, then
// random runs in two pens.
TEST(LineRuns, DrawAsOneDrawLineASegmentUnderEveryMixInBothBackgroundModes) {
  for (const bool opaque : {true, false})
    for (std::uint32_t rop2 = 1; rop2 <= 16; ++rop2) {
      Script s;
      s.SetBackgroundMode(opaque);
      s.SetMix(rop2);
      s.SelectPen(rop2 % std::size(PenColours));
      HandPicked(s);
      std::mt19937 random(rop2);
      RandomRun(s, random, 150);
      s.SelectPen((rop2 + 1) % std::size(PenColours));
      RandomRun(s, random, 40);
      // Under R2_NOP the reference is the ground: the case holds the player
      // to drawing nothing. Every other mix changes 1,000 pixels or more.
      ExpectPlaysAsItsReference(s, "R2 " + std::to_string(rop2) + (opaque ? " opaque" : " transparent"),
                                rop2 == R2_NOP ? -1 : 1000, Ground, Side);
    }
}

struct ScriptCase {
  const char* name;
  void (*write)(Script&);
};

// Runs between changes of the mix, the pen, the background mode, the clip
// and the mapping.
const ScriptCase Scripts[] = {
    {"long runs under XOR, NOT and copy",
     [](Script& s) {
       std::mt19937 random(2026);
       for (std::uint32_t rop2 : {7u, 6u, 13u, 7u}) {
         s.SetMix(rop2);
         s.SetBackgroundMode(rop2 != 6);
         RandomRun(s, random, 1537);
         s.SelectPen((rop2 + 1) % std::size(PenColours));
       }
     }},
    {"runs in turn under every mix",
     [](Script& s) {
       std::mt19937 random(26);
       for (std::uint32_t rop2 : {13u, 7u, 6u, 1u, 11u, 2u, 3u, 4u, 5u, 8u, 9u, 10u, 12u, 14u, 15u, 16u, 7u}) {
         s.SetMix(rop2);
         s.SetBackgroundMode(rop2 % 2 == 0);
         RandomRun(s, random, 150);
         s.SelectPen(rop2 % std::size(PenColours));
         RandomRun(s, random, 40);
       }
     }},
    {"dense columns under every mix that writes the pen as it is, then XOR and NOT",
     [](Script& s) {
       std::mt19937 random(161);
       for (std::uint32_t rop2 : {13u, 1u, 4u, 16u, 7u, 6u, 13u}) {
         s.SetMix(rop2);
         s.SetBackgroundMode(rop2 % 2 == 0);
         s.SelectPen(rop2 % std::size(PenColours));
         DenseRun(s, random, 2000);
       }
       s.Intersect(QRect(10, 20, 70, 60));
       s.Exclude(QRect(30, 40, 20, 10));
       s.SetBackgroundMode(false);
       DenseRun(s, random, 2000);
     }},
    {"clipped to a rectangle with holes, and moved",
     [](Script& s) {
       std::mt19937 random(7);
       s.SetMix(7);
       s.Intersect(QRect(8, 12, 80, 70));
       HandPicked(s);
       RandomRun(s, random, 300);
       // Pixels set after a run under XOR take their colour, not its mix.
       for (int x = 5; x < 95; x += 3) s.SetPixel(At(x, 40 + x % 7), PenColours[x % 3]);
       s.Exclude(QRect(30, 30, 20, 15));
       s.Exclude(QRect(60, 20, 5, 50));
       HandPicked(s);
       RandomRun(s, random, 300);
       s.SetMix(13);
       s.ShiftTo(QPoint(6, -4));
       s.Exclude(QRect(10, 50, 30, 4));
       RandomRun(s, random, 300);
       s.SetMix(6);
       s.SetBackgroundMode(false);
       s.ShiftTo(QPoint(-3, 5));
       HandPicked(s);
       RandomRun(s, random, 300);
     }},
};

TEST(LineRuns, DrawAsOneDrawLineASegmentAcrossChangesOfStateAndClip) {
  // Each of these changes 4,000 pixels or more.
  for (const ScriptCase& c : Scripts) {
    Script script;
    c.write(script);
    ExpectPlaysAsItsReference(script, c.name, 4000, Ground, Side);
  }
}

// Records that do not set the painter up themselves find it as the record
// before left it: text in an opaque DC is drawn on each character's cell in
// the painter's background mode and colour, as the last shape set them. So
// a run of LINETOs must leave the painter as the same segments drawn as
// two-point POLYLINE16s (a shape record: line_segments_test holds their
// lines to the same pixels) leave it, whatever the run set up for itself.

Picture SegmentsThenText(bool asLines, std::uint32_t rop2, bool opaque) {
  // Object 2 a 16-pixel face, its LOGFONTW: lfHeight, lfWidth, lfEscapement,
  // lfOrientation, lfWeight, the style and charset bytes, the precisions,
  // then lfFaceName.
  std::vector<std::uint32_t> font = {2, std::uint32_t(-16), 0, 0, 0, 400, 0, 0};
  std::vector<std::uint32_t> name;
  put_utf16(name, u"Arial");
  name.resize(16);
  font.insert(font.end(), name.begin(), name.end());
  // rclBounds, GM_COMPATIBLE, exScale and eyScale 1.0f, then EMRTEXT:
  // reference, nChars, offString (the 76 bytes before it), fOptions, rcl,
  // offDx; the string, then the advances.
  const std::u16string text = u"Abc1";
  std::vector<std::uint32_t> run = {0, 0, 0, 0, 1, 0x3F800000, 0x3F800000, 8, 30, 4, 76, 0, 0, 0, 0, 0, 76 + 8};
  put_utf16(run, text);
  for (std::uint32_t dx : {11u, 9u, 12u, 10u}) run.push_back(dx);

  std::vector<EmfRecord> records = {{EMR_CREATEPEN, {1, 0, 0, 0, 0x3080F0}},
                                    {EMR_SELECTOBJECT, {1}},
                                    {EMR_SETROP2, {rop2}},
                                    {EMR_SETBKMODE, {opaque ? OPAQUE : TRANSPARENT}}};
  const QLine segments[] = {{5, 5, 90, 60}, {90, 60, 20, 90}, {20, 90, 30, 10}, {2, 40, 95, 45}};
  for (const QLine& l : segments) {
    if (asLines) {
      records.push_back({EMR_MOVETOEX, {std::uint32_t(l.x1()), std::uint32_t(l.y1())}});
      records.push_back({EMR_LINETO, {std::uint32_t(l.x2()), std::uint32_t(l.y2())}});
    } else {
      records.push_back({EMR_POLYLINE16,
                         {0, 0, 0, 0, 2, std::uint32_t(l.x1()) | std::uint32_t(l.y1()) << 16,
                          std::uint32_t(l.x2()) | std::uint32_t(l.y2()) << 16}});
    }
  }
  // The DC's background changes after the segments: the painter's, which
  // fills the characters' cells, stays as the last shape set it.
  records.push_back({EMR_SETBKCOLOR, {0x00FF40}});
  records.push_back({EMR_EXTCREATEFONTINDIRECTW, font});
  records.push_back({EMR_SELECTOBJECT, {2}});
  records.push_back({EMR_EXTTEXTOUTW, run});
  records.push_back({EMR_SETPIXELV, {60, 20, 0x0000FF}});
  // MM_TEXT: a logical unit is a pixel, give or take the frame's rounding.
  return played(emf(0, 0, 2645, 2645, records), Ground);
}

TEST(LineRuns, TheRecordsAfterARunFindThePainterAsAShapeLeavesIt) {
  const struct {
    std::uint32_t rop2;
    bool opaque;
  } cases[] = {{13, true}, {7, true}, {13, false}, {6, false}, {16, true}};
  for (const auto& c : cases) {
    const std::string label = "R2 " + std::to_string(c.rop2) + (c.opaque ? " opaque" : " transparent");
    const Picture lines = SegmentsThenText(true, c.rop2, c.opaque),
                  polylines = SegmentsThenText(false, c.rop2, c.opaque);
    ASSERT_EQ(lines.width, Side) << label;
    // The text and its cells, the pixel and the segments change this many
    // pixels of the ground at least, which a blank picture would not.
    EXPECT_GT(pixblock::test::CompareWithColour(polylines, Ground).count, 250) << label;
    EXPECT_TRUE(pixblock::test::SamePixels(lines, polylines, {}, label)) << label;
  }
}

}  // namespace
