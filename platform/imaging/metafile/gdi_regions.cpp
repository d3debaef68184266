// Region records: a region object or a record's region data filled with a
// brush, framed, inverted or painted, and regions carried from logical or
// device units onto the target. A region stays an exact set of pixels: on
// an axis-aligned mapping each rectangle's edges are rounded to whole
// pixels, as GDI converts region coordinates; under rotation or shear the
// rectangles are filled as a path and read back.
#include <algorithm>
#include <cmath>

#include "platform/core/saturating.h"
#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/path_region.h"
#include "platform/imaging/metafile/pixel_grid.h"
#include "platform/imaging/metafile/region_data.h"

namespace pixblock::metafile {

namespace {

int Edge(double v) { return int(std::round(ClampToMagnitude(v, FarAway))); }

// A frame wider than this covers any region the target can show.
constexpr double MaxFramePixels = 1 << 16;

int FramePixels(double logical, double scale) {
  double pixels = std::abs(logical * scale);
  return std::isfinite(pixels) ? int(std::round(std::min(pixels, MaxFramePixels))) : 0;
}

}  // namespace

QRegion GdiDevice::MappedRegion(const QRegion& region, const QTransform& t) const {
  if (region.isEmpty()) return QRegion();
  if (t.m12() == 0 && t.m21() == 0) {
    std::vector<QRect> rects;
    rects.reserve(std::size_t(region.rectCount()));
    for (const QRect& r : region) {
      int x0 = Edge(t.m11() * r.left() + t.dx()), x1 = Edge(t.m11() * (r.left() + r.width()) + t.dx());
      int y0 = Edge(t.m22() * r.top() + t.dy()), y1 = Edge(t.m22() * (r.top() + r.height()) + t.dy());
      QRect cell = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
      if (x0 != x1 && y0 != y1) rects.push_back(cell.adjusted(0, 0, -1, -1));
    }
    return RegionUnion(std::move(rects));
  }
  QPainterPath cells;
  cells.setFillRule(Qt::WindingFill);
  for (const QRect& r : region) cells.addPolygon(t.map(QPolygonF(QRectF(r))));
  return FillRegion(cells, visible_);
}

QRegion GdiDevice::TargetRegion(const QRegion& logical) const { return MappedRegion(logical, LogicalToTarget()); }

// A region is whole pixels already: its rectangles are filled as they are.
void GdiDevice::FillTargetRegion(const QRegion& target, const GdiBrush& brush) {
  QRegion shown = target.intersected(visible_);
  if (shown.isEmpty()) return;
  GdiBrush selected = dc_.brush;
  dc_.brush = brush;
  FillPixelRects(std::span<const QRect>(shown.begin(), shown.end()));
  dc_.brush = selected;
}

void GdiDevice::FillRgn(const QRegion& logical, const GdiBrush& brush) {
  FillTargetRegion(TargetRegion(logical), brush);
}

// The frame lies inside the region: the pixels that a shift of the region
// by the frame's width (or height) either way leaves uncovered.
void GdiDevice::FrameRgn(const QRegion& logical, const GdiBrush& brush, QSizeF strokeLogical) {
  QRegion area = TargetRegion(logical);
  QTransform t = LogicalToTarget();
  int w = FramePixels(strokeLogical.width(), std::hypot(t.m11(), t.m12()));
  int h = FramePixels(strokeLogical.height(), std::hypot(t.m21(), t.m22()));
  if (area.isEmpty() || (w == 0 && h == 0)) return;
  QRegion inner = area.intersected(area.translated(w, 0))
                      .intersected(area.translated(-w, 0))
                      .intersected(area.translated(0, h))
                      .intersected(area.translated(0, -h));
  FillTargetRegion(area.subtracted(inner), brush);
}

// Inverting ignores the brush and the ROP2: each pixel becomes its inverse.
void GdiDevice::InvertRgn(const QRegion& logical) {
  QRegion area = TargetRegion(logical).intersected(visible_);
  if (area.isEmpty()) return;
  QPainterPath path;
  path.addRegion(area);
  painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter_.fillPath(path, Qt::white);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace pixblock::metafile
