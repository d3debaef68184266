// Polygons under the null pen, however the player hands them to the
// painter, must fill what Qt's fill of the closed path of their points on
// the pixel grid covers, in the brush and under the mix, clip and fill mode
// of their records.
//
// The reference is independent of the player: each polygon's pixels are
// what Qt's fillPath of its path covers on a blank image under the clip,
// mixed into the picture one polygon after the other by GDI's own
// definition of the ROP2 code; a hatched brush's pixels are those of Qt's
// hatch filled over the whole picture in the DC's background mode. Each
// script is played as an EMF and as a WMF.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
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

// Three logical units a pixel of a 100 x 100 picture, as in
// line_runs_test: a logical coordinate 3k + d with d in {-1, 0, 1} lands
// on pixel k, clear of any rounding edge.
constexpr int Side = 100;
constexpr QRgb Ground = 0xFF6A4C22;
constexpr std::uint32_t BackgroundColour = 0x40A0F0;  // COLORREF, for opaque hatches

std::uint32_t Rgb(std::uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

struct Brush {
  std::uint32_t colorref;
  bool hatched = false;
};

class Reference {
 public:
  Reference() : picture_(Side, Side, QImage::Format_RGB32), coverage_(Side, Side, QImage::Format_RGB32) {
    picture_.fill(Ground);
  }

  // pixels: the polygon's points on the grid.
  void Fill(const std::vector<QPoint>& pixels) {
    coverage_.fill(Qt::black);
    {
      QPainterPath path;
      path.moveTo(pixels.front());
      for (std::size_t i = 1; i < pixels.size(); ++i) path.lineTo(pixels[i]);
      path.closeSubpath();
      path.setFillRule(winding_ ? Qt::WindingFill : Qt::OddEvenFill);
      QPainter painter(&coverage_);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setClipRegion(clip_);
      painter.fillPath(path, Qt::white);
    }
    const QImage hatch = brush_.hatched ? Hatch() : QImage();
    for (int y = 0; y < Side; ++y) {
      const auto* covered = reinterpret_cast<const QRgb*>(coverage_.constScanLine(y));
      auto* row = reinterpret_cast<QRgb*>(picture_.scanLine(y));
      for (int x = 0; x < Side; ++x) {
        if ((covered[x] & 0xFFFFFF) == 0) continue;
        row[x] = brush_.hatched ? hatch.pixel(x, y)
                                : 0xFF000000 | rop2_mix(int(rop2_), Rgb(brush_.colorref), row[x] & 0xFFFFFF);
      }
    }
  }

  void SetMix(std::uint32_t rop2) { rop2_ = rop2; }
  void SetBrush(Brush brush) { brush_ = brush; }
  void SetWinding(bool winding) { winding_ = winding; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  void Intersect(const QRect& pixels) { clip_ &= QRegion(pixels); }
  void Exclude(const QRect& pixels) { clip_ -= QRegion(pixels); }
  const QImage& Picture() const { return picture_; }

 private:
  // The picture as it is, with Qt's cross hatch in the brush's colour over
  // all of it (only the copying mix is given hatched brushes).
  QImage Hatch() const {
    QImage layer = picture_.copy();
    QPainter painter(&layer);
    painter.setBackgroundMode(opaque_ ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QColor::fromRgb(Rgb(BackgroundColour)));
    painter.fillRect(layer.rect(), QBrush(QColor::fromRgb(Rgb(brush_.colorref)), Qt::CrossPattern));
    return layer;
  }

  QImage picture_, coverage_;
  QRegion clip_{0, 0, Side, Side};
  std::uint32_t rop2_ = 13;
  Brush brush_{0};
  bool winding_ = false, opaque_ = true;
};

class Script {
 public:
  Script() {
    emf_ = {{EMR_SETMAPMODE, {8}},
            {EMR_SETWINDOWEXTEX, {300, 300}},
            {EMR_SETVIEWPORTEXTEX, {100, 100}},
            {EMR_SELECTOBJECT, {ENHMETA_STOCK_OBJECT | NULL_PEN}},
            {EMR_SETBKCOLOR, {BackgroundColour}}};
    wmf_ = {{META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0}},
            {META_SELECTOBJECT, {0}},
            {META_DELETEOBJECT, {0}},
            {META_SETBKCOLOR, {std::uint16_t(BackgroundColour), std::uint16_t(BackgroundColour >> 16)}}};
  }

  // Each brush is made, selected and deleted again (WMF slot 0, EMF slot 1).
  void SetBrush(Brush brush) {
    const std::uint16_t style = brush.hatched ? BS_HATCHED : BS_SOLID, hatch = brush.hatched ? HS_CROSS : 0;
    emf_.push_back({EMR_CREATEBRUSHINDIRECT, {1, style, brush.colorref, hatch}});
    emf_.push_back({EMR_SELECTOBJECT, {1}});
    wmf_.push_back(
        {META_CREATEBRUSHINDIRECT, {style, std::uint16_t(brush.colorref), std::uint16_t(brush.colorref >> 16), hatch}});
    wmf_.push_back({META_SELECTOBJECT, {0}});
    wmf_.push_back({META_DELETEOBJECT, {0}});
    reference_.SetBrush(brush);
  }
  void SetMix(std::uint32_t rop2) {
    emf_.push_back({EMR_SETROP2, {rop2}});
    wmf_.push_back({META_SETROP2, {std::uint16_t(rop2)}});
    reference_.SetMix(rop2);
  }
  void SetWinding(bool winding) {
    emf_.push_back({EMR_SETPOLYFILLMODE, {winding ? WINDING : ALTERNATE}});
    wmf_.push_back({META_SETPOLYFILLMODE, {std::uint16_t(winding ? WINDING : ALTERNATE)}});
    reference_.SetWinding(winding);
  }
  void SetBackgroundMode(bool opaque) {
    emf_.push_back({EMR_SETBKMODE, {opaque ? OPAQUE : TRANSPARENT}});
    wmf_.push_back({META_SETBKMODE, {std::uint16_t(opaque ? OPAQUE : TRANSPARENT)}});
    reference_.SetOpaque(opaque);
  }
  // Clip rectangles in pixels, given to the files in logical units.
  void Intersect(const QRect& pixels) {
    AddClip(EMR_INTERSECTCLIPRECT, META_INTERSECTCLIPRECT, pixels);
    reference_.Intersect(pixels);
  }
  void Exclude(const QRect& pixels) {
    AddClip(EMR_EXCLUDECLIPRECT, META_EXCLUDECLIPRECT, pixels);
    reference_.Exclude(pixels);
  }
  // Points in logical units.
  void Polygon(const std::vector<QPoint>& points) {
    std::vector<std::uint32_t> emfParams = {0, 0, 0, 0, std::uint32_t(points.size())};
    std::vector<std::uint16_t> wmfParams = {std::uint16_t(points.size())};
    std::vector<QPoint> pixels;
    for (const QPoint& p : points) {
      emfParams.push_back(std::uint32_t(std::uint16_t(p.x())) | std::uint32_t(std::uint16_t(p.y())) << 16);
      wmfParams.push_back(std::uint16_t(p.x()));
      wmfParams.push_back(std::uint16_t(p.y()));
      pixels.push_back(QPoint(int(std::lround(p.x() / 3.0)), int(std::lround(p.y() / 3.0))));
    }
    emf_.push_back({EMR_POLYGON16, emfParams});
    wmf_.push_back({META_POLYGON, wmfParams});
    reference_.Fill(pixels);
  }

  Picture PlayedEmf() const { return played(emf(0, 0, 2645, 2645, emf_), Ground); }
  Picture PlayedWmf() const { return played(placeable_wmf(0, 0, 300, 300, 288, wmf_), Ground); }
  Picture Expected() const { return ToPicture(reference_.Picture()); }

 private:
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
};

// A logical point on pixel (x, y), off its centre by `off` thirds.
QPoint At(int x, int y, QPoint off = {}) { return QPoint(3 * x, 3 * y) + off; }

// Markers of a few pixels, larger polygons that cross themselves (where the
// fill modes differ) or run off the picture, slivers a pixel wide, and
// points repeated in a row or on one line.
void RandomPolygons(Script& script, std::mt19937& random, int count) {
  std::uniform_int_distribution<int> place(-10, Side + 10), nudge(-1, 1), points(3, 9), small(-6, 6), kind(0, 3);
  for (int i = 0; i < count; ++i) {
    const int k = kind(random), n = points(random);
    const QPoint centre(place(random), place(random));
    std::vector<QPoint> polygon;
    for (int p = 0; p < n; ++p) {
      const QPoint off(nudge(random), nudge(random));
      if (k == 0) polygon.push_back(At(centre.x() + small(random), centre.y() + small(random), off));
      else if (k == 1) polygon.push_back(At(place(random), place(random), off));
      else if (k == 2) polygon.push_back(At(centre.x() + p % 2, centre.y() + 4 * p, off));
      else polygon.push_back(p % 3 == 2 ? polygon.back() : At(centre.x() + 3 * p, centre.y() + 2 * p, off));
    }
    script.Polygon(polygon);
  }
}

// Every mix in both fill modes, a picture of its own each.
TEST(PolygonFills, FillAsQtFillsTheirPathUnderEveryMixAndFillMode) {
  for (const bool winding : {false, true})
    for (std::uint32_t rop2 = 1; rop2 <= 16; ++rop2) {
      Script s;
      s.SetWinding(winding);
      s.SetMix(rop2);
      s.SetBrush({0x3080F0 + rop2});
      std::mt19937 random(rop2 + (winding ? 100 : 0));
      RandomPolygons(s, random, 60);
      s.SetBrush({0x20C040});
      RandomPolygons(s, random, 20);
      // Under R2_NOP the reference is the ground; every other mix changes
      // 1,000 pixels or more.
      ExpectPlaysAsItsReference(s, "R2 " + std::to_string(rop2) + (winding ? " winding" : " alternate"),
                                rop2 == R2_NOP ? -1 : 1000, Ground, Side);
    }
}

// Under a clip with holes, with hatched brushes in both background modes,
// and with the mix changed between polygons.
TEST(PolygonFills, FillAsQtFillsTheirPathUnderAClipAndHatchedBrushes) {
  Script s;
  std::mt19937 random(2026);
  s.Intersect(QRect(6, 10, 85, 80));
  s.Exclude(QRect(30, 30, 25, 12));
  s.SetMix(7);
  s.SetBrush({0xA01090});
  RandomPolygons(s, random, 40);
  s.SetMix(13);
  for (const bool opaque : {false, true}) {
    s.SetBackgroundMode(opaque);
    s.SetBrush({opaque ? 0x102030u : 0xF0F0F0u, true});
    RandomPolygons(s, random, 25);
  }
  s.SetMix(6);
  s.SetBrush({0});
  RandomPolygons(s, random, 15);
  ExpectPlaysAsItsReference(s, "clipped and hatched", 3000, Ground, Side);
}

}  // namespace
