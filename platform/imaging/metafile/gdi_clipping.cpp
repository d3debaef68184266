// Clipping records. The metafile's clip is a region in target pixels kept
// in the device context (so SaveDC/RestoreDC carry it); the painter always
// clips to it intersected with the caller's clip and the picture rectangle.
#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {
enum RegionMode : std::uint32_t { RgnAnd = 1, RgnOr, RgnXor, RgnDiff, RgnCopy };
}  // namespace

QRegion GdiDevice::current_clip() const { return dc_.clip ? *dc_.clip : baseClip_; }

QRegion GdiDevice::painted_clip() const { return dc_.clip ? baseClip_.intersected(*dc_.clip) : baseClip_; }

void GdiDevice::apply_clip() { painter_.setClipRegion(painted_clip()); }

void GdiDevice::combine_clip(const QRegion& region, std::uint32_t mode) {
  QRegion now = current_clip();
  switch (mode) {
    case RgnAnd: dc_.clip = now.intersected(region); break;
    case RgnOr: dc_.clip = now.united(region); break;
    case RgnXor: dc_.clip = now.xored(region); break;
    case RgnDiff: dc_.clip = now.subtracted(region); break;
    case RgnCopy: dc_.clip = region; break;
    default: return;
  }
  apply_clip();
}

void GdiDevice::intersect_clip_rect(QRectF box) { combine_clip(QRegion(target_box(box).toRect()), RgnAnd); }

void GdiDevice::exclude_clip_rect(QRectF box) { combine_clip(QRegion(target_box(box).toRect()), RgnDiff); }

void GdiDevice::offset_clip(QPointF delta) {
  if (!dc_.clip) return;
  QTransform t = logical_to_target();
  QPointF d = t.map(delta) - t.map(QPointF(0, 0));
  dc_.clip->translate(d.toPoint());
  apply_clip();
}

void GdiDevice::reset_clip() {
  dc_.clip.reset();
  apply_clip();
}

void GdiDevice::select_clip_device_region(const QRegion& device, std::uint32_t mode) {
  combine_clip(mapped_region(device, deviceToTarget_), mode);
}

// GDI takes a clip region in device units; a WMF region object is taken in
// the logical units the picture was drawn in, so the clip scales with it.
void GdiDevice::select_clip_logical_region(const QRegion& logical) { combine_clip(target_region(logical), RgnCopy); }

}  // namespace pixblock::metafile
