// Mapping records: map mode, window and viewport, world transform. The
// metric modes take their scale from the reference device the file names.
#include <cmath>

#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {

// Logical units per 0.01 mm in each metric mode.
double UnitsPerHundredthMm(std::uint32_t mode) {
  switch (mode) {
    case MM_LOMETRIC: return 0.1;
    case MM_HIMETRIC: return 1.0;
    case MM_LOENGLISH: return 100.0 / 2540.0;
    case MM_HIENGLISH: return 1000.0 / 2540.0;
    case MM_TWIPS: return 1440.0 / 2540.0;
    default: return 0;
  }
}

bool Scalable(std::uint32_t mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// An extent of zero would make the mapping singular; GDI refuses it too.
bool Usable(QPointF e) { return e.x() != 0 && e.y() != 0 && std::isfinite(e.x()) && std::isfinite(e.y()); }

// Exact comparisons (QPointF's == is fuzzy): the cached mapping is reused
// only for the very numbers it was made from.
bool Same(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }
bool Same(const QTransform& a, const QTransform& b) {
  return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() && a.m22() == b.m22() &&
         a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() && a.m33() == b.m33();
}

}  // namespace

void GdiDevice::SetMapMode(std::uint32_t mode, QPointF devicePerHundredthMm) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  dc_.mapMode = mode;
  if (mode == MM_TEXT) {
    dc_.windowExt = dc_.viewportExt = QPointF(1, 1);
  } else if (double units = UnitsPerHundredthMm(mode); units > 0) {
    // Metric modes have y growing upwards.
    dc_.windowExt = QPointF(units, units);
    dc_.viewportExt = QPointF(devicePerHundredthMm.x(), -devicePerHundredthMm.y());
  }
}

void GdiDevice::SetWindowExt(QPointF e) {
  if (Scalable(dc_.mapMode) && Usable(e)) dc_.windowExt = e;
}

void GdiDevice::SetViewportExt(QPointF e) {
  if (Scalable(dc_.mapMode) && Usable(e)) dc_.viewportExt = e;
}

void GdiDevice::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  SetWindowExt(QPointF(dc_.windowExt.x() * xNum / xDenom, dc_.windowExt.y() * yNum / yDenom));
}

void GdiDevice::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  SetViewportExt(QPointF(dc_.viewportExt.x() * xNum / xDenom, dc_.viewportExt.y() * yNum / yDenom));
}

void GdiDevice::SetWorldTransform(const QTransform& t) {
  // Hostile floats: only finite, invertible transforms are taken.
  for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
    if (!std::isfinite(v)) return;
  double det = t.m11() * t.m22() - t.m12() * t.m21();
  if (std::isfinite(det) && det != 0) dc_.world = t;
}

void GdiDevice::ModifyWorldTransform(const QTransform& t, std::uint32_t mode) {
  switch (mode) {
    case MWT_IDENTITY: dc_.world = QTransform(); return;
    case MWT_LEFTMULTIPLY: SetWorldTransform(t * dc_.world); return;
    case MWT_RIGHTMULTIPLY: SetWorldTransform(dc_.world * t); return;
    case MWT_SET: SetWorldTransform(t); return;
    default: return;
  }
}

const QTransform& GdiDevice::LogicalToTarget() const {
  MappingCache& c = mapping_;
  if (c.valid && c.mapMode == dc_.mapMode && Same(c.windowOrg, dc_.windowOrg) && Same(c.windowExt, dc_.windowExt) &&
      Same(c.viewportOrg, dc_.viewportOrg) && Same(c.viewportExt, dc_.viewportExt) && Same(c.world, dc_.world))
    return c.logicalToTarget;
  double sx = dc_.viewportExt.x() / dc_.windowExt.x();
  double sy = dc_.viewportExt.y() / dc_.windowExt.y();
  if (dc_.mapMode == MM_ISOTROPIC) {
    // Same scale on both axes: the smaller one, each keeping its sign.
    double s = std::min(std::abs(sx), std::abs(sy));
    sx = std::copysign(s, sx);
    sy = std::copysign(s, sy);
  }
  QTransform page(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                  dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
  c = {dc_.mapMode,
       dc_.windowOrg,
       dc_.windowExt,
       dc_.viewportOrg,
       dc_.viewportExt,
       dc_.world,
       dc_.world * page * deviceToTarget_,
       true};
  return c.logicalToTarget;
}

}  // namespace pixblock::metafile
