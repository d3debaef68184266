// The drawing core every shape, path and fill goes through: the pen and
// brush in target pixels, ROP2 as a composition mode, and whole-pixel
// device coordinates as GDI has them.
#include <algorithm>
#include <cmath>

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/path_region.h"
#include "platform/imaging/metafile/pixel_grid.h"

namespace pixblock::metafile {

namespace {

QColor to_qcolor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Qt::BrushStyle hatch_style(std::uint32_t hatch) {
  switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

struct RopMode {
  QPainter::CompositionMode mode;
  int forcedColor;  // -1 none, else the COLORREF every pixel takes
};

// R2_* codes 1..16 in order.
RopMode rop2_mode(std::uint32_t rop2) {
  using C = QPainter;
  switch (rop2) {
    case 1: return {C::CompositionMode_SourceOver, int(clBlack)};
    case 2: return {C::RasterOp_NotSourceAndNotDestination, -1};
    case 3: return {C::RasterOp_NotSourceAndDestination, -1};
    case 4: return {C::RasterOp_NotSource, -1};
    case 5: return {C::RasterOp_SourceAndNotDestination, -1};
    case 6: return {C::RasterOp_NotDestination, -1};
    case 7: return {C::RasterOp_SourceXorDestination, -1};
    case 8: return {C::RasterOp_NotSourceOrNotDestination, -1};
    case 9: return {C::RasterOp_SourceAndDestination, -1};
    case 10: return {C::RasterOp_NotSourceXorDestination, -1};
    case 12: return {C::RasterOp_NotSourceOrDestination, -1};
    case 14: return {C::RasterOp_SourceOrNotDestination, -1};
    case 15: return {C::RasterOp_SourceOrDestination, -1};
    case 16: return {C::CompositionMode_SourceOver, int(clWhite)};
    default: return {C::CompositionMode_SourceOver, -1};  // R2_COPYPEN and unknown
  }
}

// The mixes whose result depends on the target pixel: all but R2_BLACK,
// R2_NOTCOPYPEN, R2_NOP, R2_COPYPEN and R2_WHITE.
bool reads_destination(std::uint32_t rop2) { return rop2 >= 2 && rop2 <= 15 && rop2 != 4 && rop2 != 11 && rop2 != 13; }

constexpr std::uint32_t PenStyleMask = 0xF;
constexpr std::uint32_t PenNull = 5;

double clamped(double v) { return std::isfinite(v) ? std::clamp(v, -FarAway, FarAway) : 0; }

}  // namespace

double GdiDevice::target_scale() const {
  QTransform t = logical_to_target();
  return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

bool GdiDevice::axis_aligned() const {
  QTransform t = logical_to_target();
  return t.m12() == 0 && t.m21() == 0;
}

QRectF GdiDevice::target_box(QRectF box) const {
  QTransform t = logical_to_target();
  QPointF a = t.map(box.topLeft()), b = t.map(box.bottomRight());
  a = QPointF(clamped(a.x()), clamped(a.y()));
  b = QPointF(clamped(b.x()), clamped(b.y()));
  double left = std::round(std::min(a.x(), b.x())), right = std::round(std::max(a.x(), b.x()));
  double top = std::round(std::min(a.y(), b.y())), bottom = std::round(std::max(a.y(), b.y()));
  return QRectF(left, top, right - left, bottom - top);
}

QPen GdiDevice::target_pen() const {
  const GdiPen& pen = dc_.pen;
  std::uint32_t style = pen.style & PenStyleMask;
  if (style == PenNull) return QPen(Qt::NoPen);
  QPen out(to_qcolor(pen.color));
  // GDI turns a geometric pen's width into whole device pixels.
  double width = pen.cosmetic ? 1 : std::round(std::min(pen.width * target_scale(), 1e5));
  if (!(width > 1)) {
    // One-pixel line: drawn without its last point, as GDI's LineTo is.
    out.setWidth(0);
    out.setCapStyle(Qt::FlatCap);
  } else {
    out.setWidthF(width);
    std::uint32_t cap = pen.style & 0xF00, join = pen.style & 0xF000;
    out.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    out.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
  }
  // Dash lengths are in pen widths: GDI's pixel patterns for thin pens,
  // proportions of the width for wide ones.
  bool thin = out.width() == 0;
  switch (style) {
    case 1: out.setDashPattern(thin ? QList<qreal>{18, 6} : QList<qreal>{3, 1}); break;
    case 2:
    case 8: out.setDashPattern(thin ? QList<qreal>{3, 3} : QList<qreal>{1, 1}); break;
    case 3: out.setDashPattern(thin ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1}); break;
    case 4: out.setDashPattern(thin ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1}); break;
    default: break;
  }
  return out;
}

QBrush GdiDevice::target_brush() const {
  const GdiBrush& brush = dc_.brush;
  switch (brush.kind) {
    case GdiBrush::Kind::Null: return QBrush(Qt::NoBrush);
    case GdiBrush::Kind::Hatched: return QBrush(to_qcolor(brush.color), hatch_style(brush.hatch));
    case GdiBrush::Kind::Pattern:
      if (!brush.pattern.isNull()) return QBrush(brush.pattern);
      return QBrush(Qt::NoBrush);
    case GdiBrush::Kind::Solid: break;
  }
  return QBrush(to_qcolor(brush.color));
}

// Sets the painter for the current ROP2; false when nothing is to be drawn.
bool GdiDevice::setup_rop() {
  if (dc_.rop2 == 11) return false;  // R2_NOP
  RopMode rop = rop2_mode(dc_.rop2);
  painter_.setCompositionMode(rop.mode);
  painter_.setBackgroundMode(dc_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(to_qcolor(dc_.backgroundColor));
  return true;
}

void GdiDevice::draw(const QPainterPath& fillPath, const QPainterPath& strokePath, bool fill, bool stroke) {
  if (!drawable(fillPath) || !drawable(strokePath) || !setup_rop()) return;
  RopMode rop = rop2_mode(dc_.rop2);
  fill = fill && dc_.brush.kind != GdiBrush::Kind::Null;
  stroke = stroke && (dc_.pen.style & PenStyleMask) != PenNull;
  QPen pen = target_pen();
  if (rop.forcedColor >= 0) pen.setColor(to_qcolor(TColor(rop.forcedColor)));
  if (fill) {
    QBrush brush = rop.forcedColor >= 0 ? QBrush(to_qcolor(TColor(rop.forcedColor))) : target_brush();
    // GDI fills inside the outline, never under it: with a mix that reads
    // the target, a pixel under both would be mixed twice.
    bool apart = stroke && reads_destination(dc_.rop2);
    if (apart) {
      QRect overlap = fillPath.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(visible_);
      painter_.setClipRegion(painted_clip().subtracted(stroke_region(strokePath, pen, overlap)));
    }
    painter_.fillPath(on_pixel_grid(fillPath), brush);
    if (apart) apply_clip();
  }
  if (stroke) painter_.strokePath(on_pixel_grid(strokePath), pen);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GdiDevice::draw_logical(const QPainterPath& logicalPath, bool fill, bool stroke) {
  QPainterPath mapped = logical_to_target().map(logicalPath);
  mapped.setFillRule(dc_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  draw(mapped, mapped, fill, stroke);
}

}  // namespace pixblock::metafile
