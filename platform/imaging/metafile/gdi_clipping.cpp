// Clipping records. The metafile's clip is a region in target pixels kept
// in the device context (so SaveDC/RestoreDC carry it); the painter always
// clips to it intersected with the caller's clip and the picture rectangle.
#include <cmath>

#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {

// GDI's device space ends 2^27 pixels from the origin each way. An offset
// that would move the clip past it fails and leaves the clip as it was, as
// GDI's OffsetClipRgn does; so QRegion's int edges never overflow either.
constexpr double DeviceSpaceLimit = 1 << 27;

bool WithinDeviceSpace(double coordinate) { return std::abs(coordinate) <= DeviceSpaceLimit; }
}  // namespace

QRegion GdiDevice::CurrentClip() const { return dc_.clip ? *dc_.clip : baseClip_; }

QRegion GdiDevice::PaintedClip() const { return dc_.clip ? baseClip_.intersected(*dc_.clip) : baseClip_; }

void GdiDevice::ApplyClip() { painter_.setClipRegion(PaintedClip()); }

void GdiDevice::CombineClip(const QRegion& region, std::uint32_t mode) {
  QRegion now = CurrentClip();
  switch (mode) {
    case RGN_AND: dc_.clip = now.intersected(region); break;
    case RGN_OR: dc_.clip = now.united(region); break;
    case RGN_XOR: dc_.clip = now.xored(region); break;
    case RGN_DIFF: dc_.clip = now.subtracted(region); break;
    case RGN_COPY: dc_.clip = region; break;
    default: return;
  }
  ApplyClip();
}

void GdiDevice::IntersectClipRect(QRectF box) { CombineClip(QRegion(TargetBox(box).toRect()), RGN_AND); }

void GdiDevice::ExcludeClipRect(QRectF box) { CombineClip(QRegion(TargetBox(box).toRect()), RGN_DIFF); }

void GdiDevice::OffsetClip(QPointF delta) {
  if (!dc_.clip) return;
  QTransform t = LogicalToTarget();
  QPointF d = t.map(delta) - t.map(QPointF(0, 0));
  const double dx = std::round(d.x()), dy = std::round(d.y());
  const QRect bounds = dc_.clip->boundingRect();
  const bool inside = std::isfinite(dx) && std::isfinite(dy) && WithinDeviceSpace(bounds.left() + dx) &&
                      WithinDeviceSpace(bounds.right() + dx) && WithinDeviceSpace(bounds.top() + dy) &&
                      WithinDeviceSpace(bounds.bottom() + dy);
  if (!inside) return;
  dc_.clip->translate(int(dx), int(dy));
  ApplyClip();
}

void GdiDevice::ResetClip() {
  dc_.clip.reset();
  ApplyClip();
}

void GdiDevice::SelectClipDeviceRegion(const QRegion& device, std::uint32_t mode) {
  CombineClip(MappedRegion(device, deviceToTarget_), mode);
}

// GDI takes a clip region in device units; a WMF region object is taken in
// the logical units the picture was drawn in, so the clip scales with it.
void GdiDevice::SelectClipLogicalRegion(const QRegion& logical) { CombineClip(TargetRegion(logical), RGN_COPY); }

}  // namespace pixblock::metafile
