// GradientFill: rectangles shaded along one axis and triangles shaded
// between their corners, from 16-bit vertex colours. Vertices land on whole
// device pixels; a pixel takes the colour at its left (or top) edge for a
// rectangle, at its centre for a triangle, and the top 8 bits of each
// channel are kept. The vertices' alpha is for alpha-capable bitmaps and is
// not drawn; ROP2 does not apply.
#include <algorithm>
#include <cmath>

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/pixel_grid.h"

namespace pixblock::metafile {

namespace {

QRgb FromChannels(double red, double green, double blue) {
  auto byte = [](double v) { return std::uint32_t(std::clamp(v, 0.0, 65535.0)) >> 8; };
  return 0xFF000000u | (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

// The colour i / n of the way from a to b, in 16-bit steps.
QRgb Between(const GradientVertex& a, const GradientVertex& b, std::int64_t i, std::int64_t n) {
  auto channel = [&](std::uint16_t from, std::uint16_t to) { return double(from + (std::int64_t(to) - from) * i / n); };
  return FromChannels(channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue));
}

bool FinitePoint(QPointF p) {
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < FarAway && std::abs(p.y()) < FarAway;
}

}  // namespace

void GdiDevice::GradientRectangle(const GradientVertex& from, const GradientVertex& to, bool vertical) {
  QTransform t = LogicalToTarget();
  QPointF a = t.map(from.point), b = t.map(to.point);
  if (!FinitePoint(a) || !FinitePoint(b)) return;
  QRect box = TargetBox(QRectF(from.point, to.point)).toRect();
  QRect area = box.intersected(visible_).intersected(CurrentClip().boundingRect());
  if (box.isEmpty() || area.isEmpty()) return;
  // The first colour belongs to the side its vertex is on.
  bool reversed = vertical ? b.y() < a.y() : b.x() < a.x();
  const GradientVertex& first = reversed ? to : from;
  const GradientVertex& last = reversed ? from : to;
  QImage shade(area.size(), QImage::Format_RGB32);
  const int length = vertical ? box.height() : box.width();
  for (int y = 0; y < shade.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
    if (vertical) {
      std::fill(row, row + shade.width(), Between(first, last, area.top() + y - box.top(), length));
      continue;
    }
    for (int x = 0; x < shade.width(); ++x) row[x] = Between(first, last, area.left() + x - box.left(), length);
  }
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(area.topLeft(), shade);
  painter_.restore();
}

void GdiDevice::GradientTriangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c) {
  QTransform t = LogicalToTarget();
  QPointF p[3] = {t.map(a.point), t.map(b.point), t.map(c.point)};
  for (QPointF& q : p) {
    if (!FinitePoint(q)) return;
    q = QPointF(std::round(q.x()), std::round(q.y()));
  }
  const double area2 = (p[1].x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y());
  if (area2 == 0) return;
  QRect box = QRectF(QPointF(std::min({p[0].x(), p[1].x(), p[2].x()}), std::min({p[0].y(), p[1].y(), p[2].y()})),
                     QPointF(std::max({p[0].x(), p[1].x(), p[2].x()}), std::max({p[0].y(), p[1].y(), p[2].y()})))
                  .toRect();
  QRect area = box.intersected(visible_).intersected(CurrentClip().boundingRect());
  if (area.isEmpty()) return;
  const GradientVertex* v[3] = {&a, &b, &c};
  QImage shade(area.size(), QImage::Format_ARGB32);
  shade.fill(0);
  for (int y = 0; y < shade.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
    const double cy = area.top() + y + 0.5;
    for (int x = 0; x < shade.width(); ++x) {
      const double cx = area.left() + x + 0.5;
      // Barycentric weights of the pixel's centre; all of one sign inside.
      double w[3];
      for (int i = 0; i < 3; ++i) {
        const QPointF& q = p[(i + 1) % 3];
        const QPointF& r = p[(i + 2) % 3];
        w[i] = ((r.x() - q.x()) * (cy - q.y()) - (cx - q.x()) * (r.y() - q.y())) / area2;
      }
      if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
      row[x] = FromChannels(w[0] * v[0]->red + w[1] * v[1]->red + w[2] * v[2]->red,
                            w[0] * v[0]->green + w[1] * v[1]->green + w[2] * v[2]->green,
                            w[0] * v[0]->blue + w[1] * v[1]->blue + w[2] * v[2]->blue);
    }
  }
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(area.topLeft(), shade);
  painter_.restore();
}

}  // namespace pixblock::metafile
