// Path bracket records. The path is kept in target pixels, as GDI keeps it
// in device units, so later mapping changes do not move it.
#include <QPainterPathStroker>
#include <algorithm>

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/path_region.h"
#include "platform/imaging/metafile/pixel_grid.h"

namespace pixblock::metafile {

namespace {

constexpr double MaxDashedLength = 1 << 20;

Qt::FillRule PathFillRule(std::uint32_t polyFillMode, bool widened) {
  return widened || polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// Every figure closed, with a line back to its start where it lacks one.
QPainterPath ClosedFigures(const QPainterPath& path) {
  QPainterPath out;
  for (int i = 0; i < path.elementCount(); ++i) {
    QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      out.closeSubpath();
      out.moveTo(e);
    } else if (e.isLineTo()) {
      out.lineTo(e);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      out.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
      i += 2;
    }
  }
  out.closeSubpath();
  return out;
}

}  // namespace

void GdiDevice::BeginPath() {
  path_ = QPainterPath();
  pathOpen_ = true;
  pathWidened_ = false;
}

void GdiDevice::CloseFigure() {
  if (pathOpen_ && path_.elementCount() > 0) path_.closeSubpath();
}

void GdiDevice::AbortPath() {
  path_ = QPainterPath();
  pathOpen_ = false;
}

void GdiDevice::FillPath() {
  if (pathOpen_) return;  // only a closed bracket can be used
  QPainterPath path = path_;
  path.setFillRule(PathFillRule(dc_.polyFillMode, pathWidened_));
  Draw(path, path, true, false);
  path_ = QPainterPath();
}

void GdiDevice::StrokePath() {
  if (pathOpen_) return;
  Draw(path_, path_, false, true);
  path_ = QPainterPath();
}

void GdiDevice::StrokeAndFillPath() {
  if (pathOpen_) return;
  QPainterPath path = ClosedFigures(path_);  // the outline is stroked closed, as the fill is
  path.setFillRule(PathFillRule(dc_.polyFillMode, pathWidened_));
  Draw(path, path, true, true);
  path_ = QPainterPath();
}

// The path becomes the outline a stroke with the current pen would paint
// (one pixel wide for thin and cosmetic pens); its pieces overlap, so it is
// filled by winding whatever the fill mode.
void GdiDevice::WidenPath() {
  if (pathOpen_ || path_.isEmpty() || !Drawable(path_)) return;
  QPen pen = TargetPen();
  if (pen.style() == Qt::NoPen) return;
  // Dashes of a path far longer than any picture are not cut to the
  // picture as a painter's are, so such a path is widened solid.
  if (pen.style() != Qt::SolidLine && path_.length() > MaxDashedLength) pen.setStyle(Qt::SolidLine);
  QPainterPathStroker stroker(pen);
  stroker.setWidth(std::max(1.0, pen.widthF()));
  path_ = stroker.createStroke(path_);
  pathWidened_ = true;
}

void GdiDevice::SelectClipPath(std::uint32_t mode) {
  if (pathOpen_) return;
  QPainterPath path = path_;
  path.setFillRule(PathFillRule(dc_.polyFillMode, pathWidened_));
  CombineClip(FillRegion(path, visible_), mode);
  path_ = QPainterPath();
}

}  // namespace pixblock::metafile
