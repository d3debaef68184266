// Shape records: lines and current position, boxes (rectangle, rounded
// rectangle, ellipse), arcs, polygons and Béziers. Inside an open path
// bracket each shape adds its figure to the path instead of drawing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/pixel_grid.h"
#include "platform/imaging/metafile/region_data.h"

namespace pixblock::metafile {

namespace {

QPainterPath PolygonPath(const QPolygonF& points, bool closed) {
  QPainterPath path;
  if (points.isEmpty()) return path;
  path.moveTo(points.front());
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  if (closed) path.closeSubpath();
  return path;
}

// Béziers come as a start point then triples; a partial triple is dropped.
void AddBeziers(QPainterPath& path, const QPolygonF& points, qsizetype first) {
  for (qsizetype i = first; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
}

// The angle Qt's arcTo uses for the radial through p (parametric, y down).
double ArcAngle(QPointF center, double rx, double ry, QPointF p) {
  if (rx == 0 || ry == 0) return 0;
  return std::atan2(-(p.y() - center.y()) / ry, (p.x() - center.x()) / rx) * 180 / std::numbers::pi;
}

// A one-pixel outline of the ellipse inscribed in box's pixels (centres
// from the first to the last column and row): along each column and each
// row, the pixel nearest the curve, so it is symmetric and has no gaps.
// Only the columns and rows of reach are walked.
QRegion EllipseOutline(const QRect& reach, const QRect& box) {
  double cx = box.left() + (box.width() - 1) / 2.0, cy = box.top() + (box.height() - 1) / 2.0;
  double rx = (box.width() - 1) / 2.0, ry = (box.height() - 1) / 2.0;
  // Nearest pixel, a tie going away from the centre, so the halves mirror.
  auto before = [](double v) { return int(std::ceil(v - 0.5)); };
  auto after = [](double v) { return int(std::floor(v + 0.5)); };
  std::vector<QRect> cells;
  for (int x = reach.left(); x <= reach.right(); ++x) {
    double u = (x - cx) / rx;
    if (std::abs(u) > 1) continue;
    double d = ry * std::sqrt(1 - u * u);
    cells.push_back(QRect(x, before(cy - d), 1, 1));
    cells.push_back(QRect(x, after(cy + d), 1, 1));
  }
  for (int y = reach.top(); y <= reach.bottom(); ++y) {
    double v = (y - cy) / ry;
    if (std::abs(v) > 1) continue;
    double d = rx * std::sqrt(1 - v * v);
    cells.push_back(QRect(before(cx - d), y, 1, 1));
    cells.push_back(QRect(after(cx + d), y, 1, 1));
  }
  return RowUnion(std::move(cells));
}

}  // namespace

void GdiDevice::EmitShape(const QPainterPath& logicalPath, bool fill, bool stroke) {
  if (pathOpen_) {
    path_.addPath(LogicalToTarget().map(logicalPath));
    return;
  }
  DrawLogical(logicalPath, fill, stroke);
}

void GdiDevice::MapFigure(const QPointF* start, const QPointF* points, qsizetype count, bool closed) {
  figure_.clear();  // keeps its memory
  figure_.moveTo(start ? *start : points[0]);
  for (qsizetype i = start ? 0 : 1; i < count; ++i) figure_.lineTo(points[i]);
  if (closed) figure_.closeSubpath();
  const QTransform t = LogicalToTarget();
  if (t.type() == QTransform::TxNone) return;
  for (int i = 0; i < figure_.elementCount(); ++i) {
    const QPointF at = t.map(QPointF(figure_.elementAt(i)));
    figure_.setElementPositionAt(i, at.x(), at.y());
  }
}

void GdiDevice::EmitOpenFigure(const QPolygonF& points, bool fromCurrent, bool bezier) {
  if (!pathOpen_ && !bezier && (fromCurrent || !points.isEmpty())) {
    const QPointF start = dc_.currentPosition;
    if (fromCurrent && !points.isEmpty()) dc_.currentPosition = points.back();
    MapFigure(fromCurrent ? &start : nullptr, points.constData(), points.size(), false);
    return DrawMapped(figure_, false, true);
  }
  QPolygonF all = points;
  if (fromCurrent) all.prepend(dc_.currentPosition);
  if (all.isEmpty()) return;
  QPainterPath logical;
  logical.moveTo(all.front());
  if (bezier) AddBeziers(logical, all, 1);
  else
    for (qsizetype i = 1; i < all.size(); ++i) logical.lineTo(all[i]);
  if (fromCurrent) dc_.currentPosition = all.back();
  if (!pathOpen_) return DrawLogical(logical, false, true);
  QPainterPath mapped = LogicalToTarget().map(logical);
  // A "...To" figure continues the path's current figure when it can.
  bool continues = fromCurrent && path_.elementCount() > 0 && path_.currentPosition() == mapped.elementAt(0);
  if (!continues) path_.moveTo(mapped.elementAt(0));
  for (int i = 1; i < mapped.elementCount(); ++i) {
    QPainterPath::Element e = mapped.elementAt(i);
    if (e.isLineTo()) path_.lineTo(e);
    else if (e.type == QPainterPath::CurveToElement && i + 2 < mapped.elementCount()) {
      path_.cubicTo(e, mapped.elementAt(i + 1), mapped.elementAt(i + 2));
      i += 2;
    }
  }
}

void GdiDevice::MoveTo(QPointF p) {
  dc_.currentPosition = p;
  if (pathOpen_) path_.moveTo(LogicalToTarget().map(p));
}

void GdiDevice::LineTo(QPointF p) {
  if (pathOpen_) return EmitOpenFigure(QPolygonF{p}, true, false);
  const QPointF from = dc_.currentPosition;
  dc_.currentPosition = p;
  const LineRun& run = lineRun_;
  if (!run.open) OpenLineRun();
  const QTransform& t = run.mapping;
  // A scale and an offset, where that is all the mapping is: the sums
  // QTransform::map makes for it, without its call and its case analysis.
  auto map = [&](QPointF q) {
    return run.scaleOnly ? QPointF(t.m11() * q.x() + t.dx(), t.m22() * q.y() + t.dy()) : t.map(q);
  };
  const QPointF a = map(from), b = map(p);
  auto inReach = [](QPointF q) { return std::abs(q.x()) < FarAway && std::abs(q.y()) < FarAway; };
  if (!(from == p) && inReach(a) && inReach(b)) {
    const QPointF start(RoundInReach(a.x()), RoundInReach(a.y())), end(RoundInReach(b.x()), RoundInReach(b.y()));
    if (!run.drawsLines) return DrawSegment(start, end);
    if (run.mergesColumns && start.x() == end.x() && ExtendColumn(start, end)) return;
    if (!run.dropsPoints || start.x() != end.x() || start.y() != end.y()) painter_.drawLine(QLineF(start, end));
    return;
  }
  // A one-pixel solid line to the current position draws nothing, as the
  // path's way below draws nothing of a figure of one point.
  if (from == p && run.drawsLines) return;
  // A point the path would drop (from == p, as QPainterPath compares) or
  // out of reach takes the path's own way, which sets the painter up itself.
  EndLineRun();
  MapFigure(&from, &p, 1, false);
  DrawMapped(figure_, false, true);
}

void GdiDevice::Rectangle(QRectF box) {
  if (pathOpen_ || !AxisAligned()) {
    QPainterPath path;
    path.addRect(box.normalized());
    return EmitShape(path, true, true);
  }
  DrawBox(TargetBox(box));
}

void GdiDevice::Ellipse(QRectF box) {
  if (pathOpen_ || !AxisAligned()) {
    QPainterPath path;
    path.addEllipse(box.normalized());
    return EmitShape(path, true, true);
  }
  QRectF r = TargetBox(box);
  QPainterPath fill, stroke;
  fill.addEllipse(r);
  stroke.addEllipse(r.adjusted(0, 0, -1, -1));
  QPen pen = TargetPen();
  bool thinSolid = pen.style() == Qt::SolidLine && pen.width() == 0 && dc_.rop2 == R2_COPYPEN;
  if (!thinSolid || r.width() < 2 || r.height() < 2 || !Drawable(fill)) return Draw(fill, stroke, true, true);
  Draw(fill, stroke, true, false);
  FillTargetRegion(EllipseOutline(r.toRect().intersected(visible_.adjusted(-1, -1, 1, 1)), r.toRect()),
                   GdiBrush{GdiBrush::Kind::Solid, dc_.pen.color, 0, {}});
}

void GdiDevice::RoundRectangle(QRectF box, QSizeF corner) {
  QPainterPath path;
  path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
  EmitShape(path, true, true);
}

void GdiDevice::Arc(ArcKind kind, QRectF box, QPointF start, QPointF end) {
  QRectF r = box.normalized();
  QPointF c = r.center();
  double rx = r.width() / 2, ry = r.height() / 2;
  double from = ArcAngle(c, rx, ry, start), to = ArcAngle(c, rx, ry, end);
  double sweep = std::fmod(to - from + 720.0, 360.0);
  if (sweep == 0) sweep = 360;  // equal radials draw the whole ellipse
  // Counter-clockwise as seen on the target, unless the file asks otherwise.
  QTransform t = LogicalToTarget();
  bool flipped = t.m11() * t.m22() - t.m12() * t.m21() < 0;
  if (flipped != dc_.clockwiseArcs) sweep -= 360;
  QPainterPath path;
  if (kind == ArcKind::Pie) path.moveTo(c);
  else path.arcMoveTo(r, from);
  path.arcTo(r, from, sweep);
  if (kind == ArcKind::ArcTo) return EmitFromCurrent(path);
  if (kind != ArcKind::Arc) path.closeSubpath();
  EmitShape(path, kind != ArcKind::Arc, true);
}

// GDI measures the angles counter-clockwise from the x axis in logical
// space (y down), as Qt's arcs do, and sweeps past 360 degrees retrace the
// circle; the file's arc direction does not apply.
void GdiDevice::AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees) {
  if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees)) return;
  QRectF circle(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
  QPainterPath path;
  path.arcMoveTo(circle, startDegrees);
  path.arcTo(circle, startDegrees, std::clamp(sweepDegrees, -360.0, 360.0));
  EmitFromCurrent(path);
}

void GdiDevice::EmitFromCurrent(const QPainterPath& figure) {
  if (figure.elementCount() == 0) return;
  QPainterPath logical;
  logical.moveTo(dc_.currentPosition);
  logical.lineTo(figure.elementAt(0));
  logical.connectPath(figure);
  dc_.currentPosition = figure.currentPosition();
  if (!pathOpen_) return DrawLogical(logical, false, true);
  AppendToPath(LogicalToTarget().map(logical));
}

void GdiDevice::AppendToPath(const QPainterPath& figure) {
  if (figure.elementCount() == 0) return;
  if (path_.elementCount() == 0 || path_.currentPosition() != figure.elementAt(0)) path_.moveTo(figure.elementAt(0));
  path_.connectPath(figure);
}

// GDI draws nothing of a PolyDraw whose types do not add up: an unknown
// type, or Bézier points that do not come in threes.
void GdiDevice::PolyDraw(const QPolygonF& points, std::span<const std::uint8_t> types) {
  if (points.isEmpty() || types.size() != std::size_t(points.size())) return;
  QPainterPath logical;
  logical.moveTo(dc_.currentPosition);
  for (qsizetype i = 0; i < points.size(); ++i) {
    std::uint8_t type = types[std::size_t(i)] & ~PT_CLOSEFIGURE;
    if (type == PT_MOVETO) {
      logical.moveTo(points[i]);
    } else if (type == PT_LINETO) {
      logical.lineTo(points[i]);
    } else if (type == PT_BEZIERTO && i + 2 < points.size() &&
               (types[std::size_t(i + 1)] & ~PT_CLOSEFIGURE) == PT_BEZIERTO &&
               (types[std::size_t(i + 2)] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
      logical.cubicTo(points[i], points[i + 1], points[i + 2]);
      i += 2;
    } else {
      return;
    }
    if (types[std::size_t(i)] & PT_CLOSEFIGURE) logical.closeSubpath();
  }
  dc_.currentPosition = points.back();
  if (!pathOpen_) return DrawLogical(logical, false, true);
  AppendToPath(LogicalToTarget().map(logical));
}

void GdiDevice::Polyline(const QPolygonF& points) { EmitOpenFigure(points, false, false); }
void GdiDevice::PolylineTo(const QPolygonF& points) { EmitOpenFigure(points, true, false); }
void GdiDevice::PolyBezier(const QPolygonF& points) { EmitOpenFigure(points, false, true); }
void GdiDevice::PolyBezierTo(const QPolygonF& points) { EmitOpenFigure(points, true, true); }

void GdiDevice::Polygon(const QPolygonF& points) {
  if (points.size() < 2) return;
  if (!pathOpen_) {
    if (FillPolygon(points)) return;
    MapFigure(nullptr, points.constData(), points.size(), true);
    return DrawMapped(figure_, true, true);
  }
  EmitShape(PolygonPath(points, true), true, true);
}

void GdiDevice::PolyPolygon(const std::vector<QPolygonF>& polygons) {
  QPainterPath path;
  for (const QPolygonF& p : polygons)
    if (p.size() >= 2) path.addPath(PolygonPath(p, true));
  EmitShape(path, true, true);
}

void GdiDevice::PolyPolyline(const std::vector<QPolygonF>& polylines) {
  for (const QPolygonF& p : polylines) Polyline(p);
}

void GdiDevice::SetPixel(QPointF p, TColor color) {
  QPointF at = LogicalToTarget().map(p);
  painter_.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1),
                    QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

}  // namespace pixblock::metafile
