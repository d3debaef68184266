// The window's pixels as shown: one RGB32 buffer for the client area. Every
// write lands here at once and is presented rectangle by rectangle; child
// controls are cut out of every write, and while a paint runs the writes are
// also held to the region being painted.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/graphics/pixel_buffer.h"

namespace pixblock {

class Surface {
 public:
  using PresentFunction = std::function<void(const TRect&)>;

  explicit Surface(PresentFunction present);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Keeps the pixels both sizes share; new pixels start as `fill`.
  void Resize(int width, int height, TColor fill);

  PixelBuffer Buffer();
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // The rectangles of the child controls, which no write may cover.
  void SetCutouts(const std::vector<TRect>& children);
  // While painting, writes are held to `region` as well; nullptr ends it.
  void SetPaintRegion(const QRegion* region);

  // Where writes may land now, as disjoint rectangles.
  ClipRects Clip();
  QRegion ClipRegion() const;

  // Asks for the rectangle to be shown on the screen.
  void Present(const TRect& r) const;

 private:
  void UpdateClip();

  PresentFunction present_;
  QImage image_;
  QRegion cutouts_;
  std::optional<QRegion> paintRegion_;
  QRegion clipRegion_;
  std::vector<TRect> clipRects_;
};

TRect ToTRect(const QRect& r);
QRect ToQRect(const TRect& r);

}  // namespace pixblock
