#include "platform/forms/paint_cycle.h"

#include <algorithm>

#include "platform/graphics/raster_ops.h"

namespace pixblock {

namespace {

// Ends the held paint region however the paint handler leaves.
class PaintScope {
 public:
  PaintScope(Surface& surface, const QRegion& region) : surface_(surface) { surface_.SetPaintRegion(&region); }
  ~PaintScope() { surface_.SetPaintRegion(nullptr); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

 private:
  Surface& surface_;
};

}  // namespace

PaintCycle::PaintCycle(Hooks hooks)
    : hooks_(std::move(hooks)),
      surface_([this](const TRect& r) {
        if (hooks_.present) hooks_.present(r);
      }),
      canvas_(&surface_) {}

void PaintCycle::Invalidate(const QRegion& region) {
  if (region.isEmpty()) return;
  pending_ += region;
  if (hooks_.schedule) hooks_.schedule();
}

void PaintCycle::Resize(int width, int height, TColor fill) {
  const QRegion before(0, 0, surface_.Width(), surface_.Height());
  surface_.Resize(width, height, fill);
  Invalidate(QRegion(0, 0, std::max(width, 0), std::max(height, 0)) - before);
}

void PaintCycle::SetChildren(const std::vector<TRect>& children) { surface_.SetCutouts(children); }

void PaintCycle::ChildMoved(const TRect& from, const std::optional<TRect>& to) {
  QRegion uncovered(ToQRect(Normalized(from)));
  if (to) uncovered -= QRegion(ToQRect(Normalized(*to)));
  Invalidate(uncovered);
}

void PaintCycle::WindowExposed(const QRegion& region, QPoint windowOnScreen, QPoint clientInWindow) {
  QRegion exposed = region;
  for (const QRect& dropDown : closedDropDowns_) exposed -= dropDown.translated(-windowOnScreen);
  Invalidate(exposed.translated(-clientInWindow));
}

void PaintCycle::DropDownClosed(const QRect& onScreen) { closedDropDowns_.push_back(onScreen); }

void PaintCycle::PaintPending(TColor background) {
  const QRegion region = pending_ & QRect(0, 0, surface_.Width(), surface_.Height());
  pending_ = QRegion();
  if (region.isEmpty()) return;
  PaintScope scope(surface_, region);
  raster::FillRect(surface_.Buffer(), surface_.Clip(), surface_.Buffer().Bounds(), raster::Combine::Copy,
                   ColorToPixel(background));
  for (const QRect& r : region) surface_.Present(ToTRect(r));
  if (hooks_.paint) hooks_.paint();
}

}  // namespace pixblock
