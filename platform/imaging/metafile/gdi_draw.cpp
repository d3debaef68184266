// The drawing core every shape, path and fill goes through: the pen and
// brush in target pixels, ROP2 as a composition mode, and whole-pixel
// device coordinates as GDI has them.
#include <algorithm>
#include <cmath>

#include "platform/core/saturating.h"
#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/path_region.h"
#include "platform/imaging/metafile/pixel_grid.h"

namespace pixblock::metafile {

namespace {

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Qt::BrushStyle HatchStyle(std::uint32_t hatch) {
  switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

struct RopMode {
  QPainter::CompositionMode mode;
  int forcedColor;  // -1 none, else the COLORREF every pixel takes
};

RopMode Rop2Mode(std::uint32_t rop2) {
  using C = QPainter;
  switch (rop2) {
    case R2_BLACK: return {C::CompositionMode_SourceOver, int(clBlack)};
    case R2_NOTMERGEPEN: return {C::RasterOp_NotSourceAndNotDestination, -1};
    case R2_MASKNOTPEN: return {C::RasterOp_NotSourceAndDestination, -1};
    case R2_NOTCOPYPEN: return {C::RasterOp_NotSource, -1};
    case R2_MASKPENNOT: return {C::RasterOp_SourceAndNotDestination, -1};
    case R2_NOT: return {C::RasterOp_NotDestination, -1};
    case R2_XORPEN: return {C::RasterOp_SourceXorDestination, -1};
    case R2_NOTMASKPEN: return {C::RasterOp_NotSourceOrNotDestination, -1};
    case R2_MASKPEN: return {C::RasterOp_SourceAndDestination, -1};
    case R2_NOTXORPEN: return {C::RasterOp_NotSourceXorDestination, -1};
    case R2_MERGENOTPEN: return {C::RasterOp_NotSourceOrDestination, -1};
    case R2_MERGEPENNOT: return {C::RasterOp_SourceOrNotDestination, -1};
    case R2_MERGEPEN: return {C::RasterOp_SourceOrDestination, -1};
    case R2_WHITE: return {C::CompositionMode_SourceOver, int(clWhite)};
    default: return {C::CompositionMode_SourceOver, -1};  // R2_COPYPEN and unknown
  }
}

// The mixes whose result depends on the target pixel: all but R2_BLACK,
// R2_NOTCOPYPEN, R2_NOP, R2_COPYPEN and R2_WHITE.
bool ReadsDestination(std::uint32_t rop2) {
  return rop2 >= R2_NOTMERGEPEN && rop2 <= R2_MERGEPEN && rop2 != R2_NOTCOPYPEN && rop2 != R2_NOP && rop2 != R2_COPYPEN;
}

}  // namespace

double GdiDevice::TargetScale() const {
  QTransform t = LogicalToTarget();
  return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

bool GdiDevice::AxisAligned() const {
  QTransform t = LogicalToTarget();
  return t.m12() == 0 && t.m21() == 0;
}

QRectF GdiDevice::TargetBox(QRectF box) const {
  QTransform t = LogicalToTarget();
  QPointF a = t.map(box.topLeft()), b = t.map(box.bottomRight());
  a = QPointF(ClampToMagnitude(a.x(), FarAway), ClampToMagnitude(a.y(), FarAway));
  b = QPointF(ClampToMagnitude(b.x(), FarAway), ClampToMagnitude(b.y(), FarAway));
  double left = std::round(std::min(a.x(), b.x())), right = std::round(std::max(a.x(), b.x()));
  double top = std::round(std::min(a.y(), b.y())), bottom = std::round(std::max(a.y(), b.y()));
  return QRectF(left, top, right - left, bottom - top);
}

const QPen& GdiDevice::TargetPen() const {
  const GdiPen& pen = dc_.pen;
  std::uint32_t style = pen.style & PS_STYLE_MASK;
  static const QPen none(Qt::NoPen);
  if (style == PS_NULL) return none;
  // A width of 0 is one pixel at any scale.
  const double scale = pen.cosmetic || pen.width == 0 ? 0 : TargetScale();
  PenCache& c = pen_;
  if (c.valid && c.pen.style == pen.style && c.pen.width == pen.width && c.pen.cosmetic == pen.cosmetic &&
      c.pen.color == pen.color && c.scale == scale)
    return c.target;
  QPen out(ToQColor(pen.color));
  // GDI turns a geometric pen's width into whole device pixels.
  double width = pen.cosmetic ? 1 : std::round(std::min(pen.width * scale, 1e5));
  if (!(width > 1)) {
    // One-pixel line: drawn without its last point, as GDI's LineTo is.
    out.setWidth(0);
    out.setCapStyle(Qt::FlatCap);
  } else {
    out.setWidthF(width);
    std::uint32_t cap = pen.style & PS_ENDCAP_MASK, join = pen.style & PS_JOIN_MASK;
    out.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
    out.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
  }
  // Dash lengths are in pen widths: GDI's pixel patterns for thin pens,
  // proportions of the width for wide ones.
  bool thin = out.width() == 0;
  switch (style) {
    case PS_DASH: out.setDashPattern(thin ? QList<qreal>{18, 6} : QList<qreal>{3, 1}); break;
    case PS_DOT:
    case PS_ALTERNATE: out.setDashPattern(thin ? QList<qreal>{3, 3} : QList<qreal>{1, 1}); break;
    case PS_DASHDOT: out.setDashPattern(thin ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1}); break;
    case PS_DASHDOTDOT:
      out.setDashPattern(thin ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1});
      break;
    default: break;
  }
  c = {pen, scale, out, true};
  return c.target;
}

QBrush GdiDevice::TargetBrush() const {
  const GdiBrush& brush = dc_.brush;
  BrushCache& c = brush_;
  const qint64 pattern = brush.kind == GdiBrush::Kind::Pattern ? brush.pattern.cacheKey() : 0;
  if (c.valid && c.kind == brush.kind && c.color == brush.color && c.hatch == brush.hatch && c.pattern == pattern)
    return c.target;
  QBrush out(ToQColor(brush.color));
  switch (brush.kind) {
    case GdiBrush::Kind::Null: out = QBrush(Qt::NoBrush); break;
    case GdiBrush::Kind::Hatched: out = QBrush(ToQColor(brush.color), HatchStyle(brush.hatch)); break;
    case GdiBrush::Kind::Pattern: out = brush.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(brush.pattern); break;
    case GdiBrush::Kind::Solid: break;
  }
  c = {brush.kind, brush.color, brush.hatch, pattern, out, true};
  return out;
}

// Sets the painter for the current ROP2; false when nothing is to be drawn.
bool GdiDevice::SetupRop() {
  if (dc_.rop2 == R2_NOP) return false;
  RopMode rop = Rop2Mode(dc_.rop2);
  painter_.setCompositionMode(rop.mode);
  const Qt::BGMode mode = dc_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode;
  if (painter_.backgroundMode() != mode) painter_.setBackgroundMode(mode);
  // Set only when it changes: each setting is a new brush for the painter.
  if (background_ != dc_.backgroundColor) {
    painter_.setBackground(ToQColor(dc_.backgroundColor));
    background_ = dc_.backgroundColor;
  }
  return true;
}

void GdiDevice::Draw(const QPainterPath& fillPath, const QPainterPath& strokePath, bool fill, bool stroke) {
  if (!Drawable(fillPath) || !Drawable(strokePath)) return;
  Paint(fillPath, strokePath, fill, stroke, false);
}

// onGrid: the paths are already on the pixel grid, and there is no fill
// kept from under the outline (which needs them off it).
void GdiDevice::Paint(const QPainterPath& fillPath, const QPainterPath& strokePath, bool fill, bool stroke,
                      bool onGrid) {
  if (!SetupRop()) return;
  RopMode rop = Rop2Mode(dc_.rop2);
  fill = fill && dc_.brush.kind != GdiBrush::Kind::Null;
  stroke = stroke && (dc_.pen.style & PS_STYLE_MASK) != PS_NULL;
  QPen pen = TargetPen();
  if (rop.forcedColor >= 0) pen.setColor(ToQColor(TColor(rop.forcedColor)));
  if (fill) {
    QBrush brush = rop.forcedColor >= 0 ? QBrush(ToQColor(TColor(rop.forcedColor))) : TargetBrush();
    // GDI fills inside the outline, never under it: with a mix that reads
    // the target, a pixel under both would be mixed twice.
    bool apart = stroke && ReadsDestination(dc_.rop2);
    if (apart) {
      QRect overlap = fillPath.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(visible_);
      painter_.setClipRegion(PaintedClip().subtracted(StrokeRegion(strokePath, pen, overlap)));
    }
    painter_.fillPath(onGrid ? fillPath : OnPixelGrid(fillPath), brush);
    if (apart) ApplyClip();
  }
  if (stroke) painter_.strokePath(onGrid ? strokePath : OnPixelGrid(strokePath), pen);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Paint's fill, for rectangles of whole pixels: each is filled as a
// rectangle, which covers the pixels whose centres lie inside it, as the
// fill of its path does, with the same brush and mix, without tracing a
// path (region_fills_test holds the two to the same pixels).
void GdiDevice::FillPixelRects(std::span<const QRect> rects) {
  if (!SetupRop()) return;
  const RopMode rop = Rop2Mode(dc_.rop2);
  if (dc_.brush.kind != GdiBrush::Kind::Null) {
    const QBrush brush = rop.forcedColor >= 0 ? QBrush(ToQColor(TColor(rop.forcedColor))) : TargetBrush();
    for (const QRect& r : rects) painter_.fillRect(r, brush);
  }
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A box of whole target pixels filled, then outlined inside it: Paint's
// fill and stroke of the box's path and of its outline, the fill made as a
// rectangle, except where the fill must be kept from under the outline.
void GdiDevice::DrawBox(const QRectF& box) {
  QPainterPath outline;
  outline.addRect(box.adjusted(0, 0, -1, -1));
  if ((dc_.pen.style & PS_STYLE_MASK) != PS_NULL && ReadsDestination(dc_.rop2)) {
    QPainterPath area;
    area.addRect(box);
    return Draw(area, outline, true, true);
  }
  if (!Drawable(box) || !Drawable(outline)) return;
  const QRect pixels = box.toRect();
  FillPixelRects(std::span<const QRect>(&pixels, 1));
  // A one-pixel solid outline in the plain copying mix is the box's ring
  // of edge pixels, each written once: filled as four rectangles. Only
  // inside the part drawn on: Qt's one-pixel stroker leaves out the last
  // corner of a box running off the target.
  const QPen& pen = TargetPen();
  const bool within = visible_.contains(pixels);
  if (pen.style() == Qt::SolidLine && pen.width() == 0 && dc_.rop2 == R2_COPYPEN && pixels.width() > 2 &&
      pixels.height() > 2 && within) {
    const QRect ring[] = {QRect(pixels.left(), pixels.top(), pixels.width(), 1),
                          QRect(pixels.left(), pixels.top() + 1, 1, pixels.height() - 2),
                          QRect(pixels.right(), pixels.top() + 1, 1, pixels.height() - 2),
                          QRect(pixels.left(), pixels.bottom(), pixels.width(), 1)};
    // The copying mix is source-over, as the fill above left the painter.
    const QColor ink = ToQColor(dc_.pen.color);
    for (const QRect& edge : ring) painter_.fillRect(edge, ink);
    return;
  }
  Paint(outline, outline, false, true, false);
}

// Scatter markers are small polygons under the null pen: their fill is all
// there is, and building, mapping and rounding a path for it costs more
// than the fill. Their points are mapped and rounded as DrawMapped rounds
// the path's, and drawPolygon in the brush and mix Paint would use fills
// them with Qt's own fill of that path (polygon_fills_test holds the two to
// the same pixels). Points out of reach take the path's way, which drops
// the ones it cannot hold.
bool GdiDevice::FillPolygon(const QPolygonF& logical) {
  if ((dc_.pen.style & PS_STYLE_MASK) != PS_NULL) return false;
  const QTransform& t = LogicalToTarget();
  const bool scaleOnly = t.type() <= QTransform::TxScale;
  polygon_.resize(std::size_t(logical.size()));
  for (qsizetype i = 0; i < logical.size(); ++i) {
    const QPointF q = logical[i];
    const QPointF at = scaleOnly ? QPointF(t.m11() * q.x() + t.dx(), t.m22() * q.y() + t.dy()) : t.map(q);
    if (!(std::abs(at.x()) < FarAway && std::abs(at.y()) < FarAway)) return false;
    polygon_[std::size_t(i)] = QPointF(RoundInReach(at.x()), RoundInReach(at.y()));
  }
  if (!SetupRop()) return true;
  const RopMode rop = Rop2Mode(dc_.rop2);
  if (dc_.brush.kind != GdiBrush::Kind::Null) {
    // Nothing else draws with the painter's pen and brush but what sets
    // them itself (a line run, text), so they can stay as set here.
    static const QPen none(Qt::NoPen);
    painter_.setPen(none);
    painter_.setBrush(rop.forcedColor >= 0 ? QBrush(ToQColor(TColor(rop.forcedColor))) : TargetBrush());
    painter_.drawPolygon(polygon_.data(), int(polygon_.size()),
                         dc_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  }
  if (rop.mode != QPainter::CompositionMode_SourceOver)
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

// A one-pixel solid pen's segments are drawn as lines, one drawLine each
// (the painter strokes a line and a two-point path with the same one-pixel
// stroker, from the same start of its pattern: line_segments_test), with
// the painter set up once for the run: SetupRop's mix and background, and
// the pen as made, not a copy, unless the mix forces its colour (the
// painter takes the pen it was given last without setting it up). The
// painter's background mode is then transparent, whatever the DC's: a thin
// solid line draws the same pixels in either mode, save one of no length,
// which draws nothing in opaque mode and a point in transparent mode, so in
// an opaque DC those are left out; transparent mode takes the raster
// engine's own one-pixel stroker, opaque mode a slower way (line_runs_test
// holds it all to Qt's drawLine of each segment in the DC's own mode).
// Several segments in one drawLines would not do: on this machine's Qt it
// draws the pixel where one segment ends and the next starts, which the
// two drawn on their own can both leave out.
void GdiDevice::OpenLineRun() {
  LineRun& run = lineRun_;
  run.open = true;
  run.mapping = LogicalToTarget();
  run.scaleOnly = run.mapping.type() <= QTransform::TxScale;
  const QPen& made = TargetPen();
  run.drawsLines = made.width() == 0 && made.style() == Qt::SolidLine && SetupRop();
  if (!run.drawsLines) return;
  const RopMode rop = Rop2Mode(dc_.rop2);
  if (rop.forcedColor >= 0) {
    QPen forced = made;
    forced.setColor(ToQColor(TColor(rop.forcedColor)));
    painter_.setPen(forced);
  } else {
    painter_.setPen(made);
  }
  run.dropsPoints = dc_.opaqueBackground;  // SetupRop set the painter's mode to it
  if (run.dropsPoints) painter_.setBackgroundMode(Qt::TransparentMode);
  run.mergesColumns = !ReadsDestination(dc_.rop2);
}

// A dense plot's segments mostly step up or down within one column of
// pixels, over and over the same ones: drawn as they come, each pays a
// drawLine for a pixel or two already drawn. On this Qt a vertical
// one-pixel line between two rows covers the rows from the upper one down,
// the lower one left out, whichever way it runs (the upper one alone when
// the two are one, in the transparent mode the run draws in), so segments
// that touch or overlap in a column cover the rows between the column's
// top and bottom, which one line draws (line_runs_test holds the column to
// each segment drawn on its own). Only inside the part drawn on, where
// Qt's stroker does not cut the line itself.
bool GdiDevice::ExtendColumn(QPointF start, QPointF end) {
  LineRun& run = lineRun_;
  const QPoint from = start.toPoint(), to = end.toPoint();
  if (!visible_.contains(from) || !visible_.contains(to)) return false;
  if (from.y() == to.y() && run.dropsPoints) return true;
  const int top = std::min(from.y(), to.y()), bottom = std::max(top, std::max(from.y(), to.y()) - 1);
  if (run.columnOpen && from.x() == run.columnX && top <= run.columnBottom + 1 && bottom >= run.columnTop - 1) {
    run.columnTop = std::min(run.columnTop, top);
    run.columnBottom = std::max(run.columnBottom, bottom);
    return true;
  }
  DrawColumn();
  run.columnOpen = true;
  run.columnX = from.x();
  run.columnTop = top;
  run.columnBottom = bottom;
  return true;
}

void GdiDevice::DrawColumn() {
  LineRun& run = lineRun_;
  if (!run.columnOpen) return;
  run.columnOpen = false;
  painter_.drawLine(QLineF(run.columnX, run.columnTop, run.columnX, run.columnBottom + 1));
}

void GdiDevice::EndLineRun() {
  LineRun& run = lineRun_;
  if (!run.open) return;
  run.open = false;
  if (!run.drawsLines) return;
  DrawColumn();
  // As SetupRop left it, and source-over as every shape leaves it.
  if (run.dropsPoints) painter_.setBackgroundMode(Qt::OpaqueMode);
  if (Rop2Mode(dc_.rop2).mode != QPainter::CompositionMode_SourceOver)
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Every pen but a one-pixel solid one strokes the two-point path.
void GdiDevice::DrawSegment(QPointF from, QPointF to) {
  if (!SetupRop()) return;
  const RopMode rop = Rop2Mode(dc_.rop2);
  if ((dc_.pen.style & PS_STYLE_MASK) != PS_NULL) {
    QPen pen = TargetPen();
    if (rop.forcedColor >= 0) pen.setColor(ToQColor(TColor(rop.forcedColor)));
    figure_.clear();
    figure_.moveTo(from);
    figure_.lineTo(to);
    painter_.strokePath(figure_, pen);
  }
  // Setting source-over again, after SetupRop set it, would change nothing.
  if (rop.mode != QPainter::CompositionMode_SourceOver)
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GdiDevice::DrawLogical(const QPainterPath& logicalPath, bool fill, bool stroke) {
  QPainterPath mapped = LogicalToTarget().map(logicalPath);
  DrawMapped(mapped, fill, stroke);
}

void GdiDevice::DrawMapped(QPainterPath& mapped, bool fill, bool stroke) {
  mapped.setFillRule(dc_.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  const bool fills = fill && dc_.brush.kind != GdiBrush::Kind::Null;
  const bool strokes = stroke && (dc_.pen.style & PS_STYLE_MASK) != PS_NULL;
  if (fills && strokes && ReadsDestination(dc_.rop2)) return Draw(mapped, mapped, fill, stroke);
  if (!Drawable(mapped)) return;
  for (int i = 0; i < mapped.elementCount(); ++i) {
    const QPainterPath::Element e = mapped.elementAt(i);
    mapped.setElementPositionAt(i, std::round(e.x), std::round(e.y));
  }
  Paint(mapped, mapped, fill, stroke, true);
}

}  // namespace pixblock::metafile
