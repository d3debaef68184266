#include "platform/graphics/surface.h"

#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace pixblock {

TRect ToTRect(const QRect& r) { return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

Surface::Surface(PresentFunction present) : present_(std::move(present)) { UpdateClip(); }

namespace {

// An RGB32 image whose row pitch is an odd multiple of 32 bytes. With a pitch
// that is a multiple of a large power of two (3840 pixels are 15 x 1024
// bytes), the pixels of one column share a few cache sets, so an outline's
// sides, one pixel a row, keep evicting each other.
//
// A buffer of 2 MB or more is also laid on 2 MB boundaries and offered huge
// pages: an outline's sides touch one pixel a row, each row on a page of its
// own with 4 kB pages, and a 2000-row side then costs a page walk a pixel.
QImage PaddedImage(int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  std::size_t pitch = (std::size_t{4} * static_cast<std::size_t>(width) + 31) & ~std::size_t{31};
  if (pitch % 64 == 0) pitch += 32;
  constexpr std::size_t HugePage = std::size_t{2} << 20;
  if (pitch > (SIZE_MAX - HugePage) / static_cast<std::size_t>(height)) return QImage();
  const std::size_t bytes = pitch * static_cast<std::size_t>(height);
  const std::size_t alignment = bytes >= HugePage ? HugePage : 64;
  const std::size_t allocated = (bytes + alignment - 1) & ~(alignment - 1);
  void* data = std::aligned_alloc(alignment, allocated);
  if (data == nullptr) return QImage();
  // Only a hint: where huge pages are off it fails, and nothing changes.
  if (alignment == HugePage) madvise(data, allocated, MADV_HUGEPAGE);
  return QImage(static_cast<uchar*>(data), width, height, static_cast<qsizetype>(pitch), QImage::Format_RGB32,
                std::free, data);
}

}  // namespace

void Surface::Resize(int width, int height, TColor fill) {
  if (width == image_.width() && height == image_.height()) return;
  QImage grown = PaddedImage(width, height);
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
