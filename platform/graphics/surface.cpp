#include "platform/graphics/surface.h"

#include <QPainter>

namespace pixblock {

TRect ToTRect(const QRect& r) { return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

Surface::Surface(PresentFunction present) : present_(std::move(present)) { UpdateClip(); }

void Surface::Resize(int width, int height, TColor fill) {
  if (width == image_.width() && height == image_.height()) return;
  QImage grown(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  grown.fill(ColorToPixel(fill));
  if (!image_.isNull() && !grown.isNull()) {
    QPainter painter(&grown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(grown);
  UpdateClip();
}

PixelBuffer Surface::Buffer() {
  if (image_.isNull()) return PixelBuffer{};
  return PixelBuffer{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
                     image_.bytesPerLine() / 4};
}

void Surface::SetCutouts(const std::vector<TRect>& children) {
  QRegion cut;
  for (const TRect& r : children) cut += ToQRect(Normalized(r));
  cutouts_ = cut;
  UpdateClip();
}

void Surface::SetPaintRegion(const QRegion* region) {
  if (region) paintRegion_ = *region;
  else paintRegion_.reset();
  UpdateClip();
}

void Surface::UpdateClip() {
  QRegion clip(QRect(0, 0, image_.width(), image_.height()));
  clip -= cutouts_;
  if (paintRegion_) clip &= *paintRegion_;
  clipRegion_ = clip;
  clipRects_.clear();
  for (const QRect& r : clip) clipRects_.push_back(ToTRect(r));
}

ClipRects Surface::Clip() { return clipRects_; }
QRegion Surface::ClipRegion() const { return clipRegion_; }

void Surface::Present(const TRect& r) const {
  if (!r.IsEmpty() && present_) present_(r);
}

}  // namespace pixblock
