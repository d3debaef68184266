// Path bracket records. The path is kept in target pixels, as GDI keeps it
// in device units, so later mapping changes do not move it.
#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/path_region.h"

namespace pixblock::metafile {

void GdiDevice::begin_path() {
  path_ = QPainterPath();
  pathOpen_ = true;
}

void GdiDevice::close_figure() {
  if (pathOpen_ && path_.elementCount() > 0) path_.closeSubpath();
}

void GdiDevice::abort_path() {
  path_ = QPainterPath();
  pathOpen_ = false;
}

void GdiDevice::fill_path() {
  if (pathOpen_) return;  // only a closed bracket can be used
  QPainterPath path = path_;
  path.setFillRule(dc_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  draw(path, path, true, false);
  path_ = QPainterPath();
}

void GdiDevice::stroke_path() {
  if (pathOpen_) return;
  draw(path_, path_, false, true);
  path_ = QPainterPath();
}

void GdiDevice::stroke_and_fill_path() {
  if (pathOpen_) return;
  QPainterPath path = path_;
  path.setFillRule(dc_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  draw(path, path, true, true);
  path_ = QPainterPath();
}

void GdiDevice::select_clip_path(std::uint32_t mode) {
  if (pathOpen_) return;
  QPainterPath path = path_;
  path.setFillRule(dc_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  combine_clip(fill_region(path, visible_), mode);
  path_ = QPainterPath();
}

}  // namespace pixblock::metafile
