// SaveDC / RestoreDC. The other state records set DeviceContext fields
// directly; what they mean is applied where drawing happens.
#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {
// Deeper nesting than any real file uses; beyond it SaveDC is ignored so a
// hostile file cannot grow the stack with the record count.
constexpr std::size_t MaxSaveDepth = 1024;
}  // namespace

void GdiDevice::Save() {
  if (saved_.size() < MaxSaveDepth) saved_.push_back(dc_);
}

void GdiDevice::Restore(std::int32_t which) {
  // Negative: that many levels back; positive: the absolute level (1-based).
  std::int64_t depth = static_cast<std::int64_t>(saved_.size());
  std::int64_t target = which < 0 ? depth + which : std::int64_t{which} - 1;
  if (which == 0 || target < 0 || target >= depth) return;
  dc_ = saved_[static_cast<std::size_t>(target)];
  saved_.resize(static_cast<std::size_t>(target));
  ApplyClip();
}

}  // namespace pixblock::metafile
