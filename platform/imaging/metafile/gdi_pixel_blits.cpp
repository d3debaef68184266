// Blits that decide each pixel themselves: AlphaBlend, TransparentBlt,
// MaskBlt (any pair of ternary raster operations) and PlgBlt. AlphaBlend
// and MaskBlt read back the destination pixels they combine with; every
// result goes out through the painter, so the clip holds as for any
// drawing. The first three stretch their source by nearest neighbour onto
// the destination box (under a rotating world transform, onto the box of
// its two corners); PlgBlt draws through the parallelogram's transform.
#include <algorithm>
#include <vector>

#include "platform/core/exception.h"
#include "platform/imaging/bmp/dib_header.h"
#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/pixel_grid.h"

namespace pixblock::metafile {

namespace {

std::uint32_t Rgb32(TColor c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

int Channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// Each bit of a ROP3 code is the result for one combination of pattern,
// source and destination bits (pattern the high index bit), so any code
// applies bit by bit to whole pixels.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t out = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return out;
}

bool UsesSource(std::uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// The source index each target pixel of a box shows, nearest neighbour on
// the pixel's centre.
std::vector<int> SourceIndices(int boxStart, int boxLength, int areaStart, int areaLength, int sourceLength,
                               bool mirror) {
  std::vector<int> out(std::size_t(std::max(areaLength, 0)));
  for (int i = 0; i < areaLength; ++i) {
    std::int64_t at = (2 * std::int64_t(areaStart - boxStart + i) + 1) * sourceLength / (2 * std::int64_t(boxLength));
    at = std::clamp<std::int64_t>(at, 0, sourceLength - 1);
    out[std::size_t(i)] = int(mirror ? sourceLength - 1 - at : at);
  }
  return out;
}

}  // namespace

QImage* GdiDevice::TargetImage() const {
  QPaintDevice* device = painter_.device();
  return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

std::optional<BlitArea> GdiDevice::BlitTargetArea(QRectF destination) const {
  QTransform t = LogicalToTarget();
  QPointF a = t.map(destination.topLeft()), b = t.map(destination.bottomRight());
  BlitArea out;
  out.box = TargetBox(destination).toRect();
  out.mirrorX = b.x() < a.x();
  out.mirrorY = b.y() < a.y();
  out.area = out.box.intersected(visible_).intersected(CurrentClip().boundingRect());
  if (out.box.isEmpty() || out.area.isEmpty() || !TargetImage()) return std::nullopt;
  return out;
}

namespace {

// source stretched onto the area's pixels.
QImage Stretched(const QImage& source, const BlitArea& a) {
  std::vector<int> columns =
      SourceIndices(a.box.left(), a.box.width(), a.area.left(), a.area.width(), source.width(), a.mirrorX);
  std::vector<int> rows =
      SourceIndices(a.box.top(), a.box.height(), a.area.top(), a.area.height(), source.height(), a.mirrorY);
  QImage out(a.area.size(), source.format());
  for (int y = 0; y < out.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(rows[std::size_t(y)]));
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) row[x] = in[columns[std::size_t(x)]];
  }
  return out;
}

// The mask's bits as pixels, 0xFFFFFFFF for 1 and 0xFF000000 for 0, over
// size from origin; bits beyond the bitmap are 0. A bit is 1 where the
// pixel differs from the colour table's first entry.
std::optional<QImage> MaskBits(const BlitMask& mask, QSize size, std::optional<RasterImage> decoded) {
  if (!decoded) return std::nullopt;
  std::uint32_t zero = 0;
  try {
    dib::DibLayoutOptions options;
    options.pixelsOffset = mask.pixelsOffset;
    dib::DibHeader header = dib::ReadDibHeader(mask.dib, options);
    if (header.biBitCount != 1 || header.colorTable.empty()) return std::nullopt;
    zero = header.colorTable[0] | 0xFF000000u;
  } catch (const Exception&) {
    return std::nullopt;
  }
  QImage out(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    int my = mask.origin.y() + y;
    for (int x = 0; x < size.width(); ++x) {
      int mx = mask.origin.x() + x;
      bool inside = mx >= 0 && my >= 0 && mx < decoded->width && my < decoded->height;
      bool one = inside && (decoded->pixels[std::size_t(my) * std::size_t(decoded->width) + std::size_t(mx)] |
                            0xFF000000u) != zero;
      row[x] = one ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  return out;
}

}  // namespace

void GdiDevice::AlphaBlend(const BitmapBlit& blit, std::uint32_t blendFunction) {
  const std::uint32_t constant = (blendFunction >> 16) & 0xFF;
  const bool perPixel = ((blendFunction >> 24) & AC_SRC_ALPHA) != 0;
  std::optional<BlitArea> a = BlitTargetArea(blit.destination);
  if (!a) return;
  std::optional<QImage> source = BlitSource(blit, perPixel, nullptr);
  if (!source) return;
  const bool withAlpha = source->format() == QImage::Format_ARGB32;
  QImage result = TargetImage()->copy(a->area);
  QImage shown = Stretched(*source, *a);
  for (int y = 0; y < result.height(); ++y) {
    QRgb* d = reinterpret_cast<QRgb*>(result.scanLine(y));
    const QRgb* s = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      // Per-pixel alpha: the source is premultiplied, so the destination
      // keeps (1 - alpha) of itself and the source adds on; constant alpha
      // alone mixes the two.
      std::uint32_t sourceAlpha = withAlpha ? (qAlpha(s[x]) * constant + 127) / 255 : constant;
      std::uint32_t out = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        std::uint32_t sc = std::uint32_t(Channel(s[x], shift)), dc = std::uint32_t(Channel(d[x], shift));
        std::uint32_t value = withAlpha ? (sc * constant + 127) / 255 + (dc * (255 - sourceAlpha) + 127) / 255
                                        : (sc * constant + dc * (255 - constant) + 127) / 255;
        out |= std::min<std::uint32_t>(value, 255) << shift;
      }
      d[x] = out;
    }
  }
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.drawImage(a->area.topLeft(), result);
  painter_.restore();
}

void GdiDevice::TransparentBlit(const BitmapBlit& blit, TColor transparent) {
  std::optional<BlitArea> a = BlitTargetArea(blit.destination);
  if (!a) return;
  std::optional<QImage> source = BlitSource(blit, false, nullptr);
  if (!source) return;
  QImage shown = Stretched(*source, *a).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = Rgb32(transparent);
  for (int y = 0; y < shown.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
    for (int x = 0; x < shown.width(); ++x)
      if ((row[x] | 0xFF000000u) == key) row[x] = 0;
  }
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(a->area.topLeft(), shown);
  painter_.restore();
}

void GdiDevice::MaskBlit(const BitmapBlit& blit, const BlitMask& mask) {
  // MAKEROP4: the background ROP3 in the top byte, the foreground one
  // (mask bit 1) in the next.
  const std::uint8_t fore = RopIndex(blit.rop), back = (blit.rop >> 24) & 0xFF;
  std::optional<BlitArea> a = BlitTargetArea(blit.destination);
  if (!a) return;
  std::optional<QImage> source = BlitSource(blit, false, nullptr);
  if (!source && (UsesSource(fore) || UsesSource(back))) return;
  const QSize sourceSize = source ? source->size() : blit.source.normalized().size();
  if (sourceSize.isEmpty()) return;
  // Without a mask MaskBlt is BitBlt with the foreground ROP.
  std::optional<QImage> bits;
  if (!mask.dib.empty()) {
    bits = MaskBits(mask, sourceSize, DecodeWithinLimits(mask.dib, mask.pixelsOffset));
    if (!bits) return;
  }
  QImage shownBits = bits ? Stretched(*bits, *a) : QImage();
  QImage shown = source ? Stretched(*source, *a) : QImage();
  QImage pattern(a->area.size(), QImage::Format_RGB32);
  pattern.fill(0xFF000000u);
  {
    QPainter brushPainter(&pattern);
    brushPainter.setBrushOrigin(-a->area.topLeft());
    brushPainter.fillRect(pattern.rect(), TargetBrush());
  }
  QImage result = TargetImage()->copy(a->area);
  for (int y = 0; y < result.height(); ++y) {
    QRgb* d = reinterpret_cast<QRgb*>(result.scanLine(y));
    const QRgb* p = reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
    const QRgb* s = source ? reinterpret_cast<const QRgb*>(shown.constScanLine(y)) : nullptr;
    const QRgb* m = bits ? reinterpret_cast<const QRgb*>(shownBits.constScanLine(y)) : nullptr;
    for (int x = 0; x < result.width(); ++x) {
      std::uint8_t code = !m || (m[x] & 0xFF) ? fore : back;
      d[x] = Rop3(code, p[x], s ? s[x] : 0, d[x]) | 0xFF000000u;
    }
  }
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.drawImage(a->area.topLeft(), result);
  painter_.restore();
}

void GdiDevice::ParallelogramBlit(const BitmapBlit& blit, const QPolygonF& corners, const BlitMask& mask) {
  if (corners.size() != 3) return;
  std::optional<QImage> source = BlitSource(blit, false, nullptr);
  if (!source) return;
  QImage shown = source->convertToFormat(QImage::Format_ARGB32);
  if (!mask.dib.empty()) {
    // Where the mask is 0 the destination stays.
    std::optional<QImage> bits = MaskBits(mask, shown.size(), DecodeWithinLimits(mask.dib, mask.pixelsOffset));
    if (!bits) return;
    for (int y = 0; y < shown.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
      const QRgb* m = reinterpret_cast<const QRgb*>(bits->constScanLine(y));
      for (int x = 0; x < shown.width(); ++x)
        if (!(m[x] & 0xFF)) row[x] = 0;
    }
  }
  // Source pixels onto the parallelogram: the top edge to corners 0 and 1,
  // the left edge to corners 0 and 2.
  const double w = shown.width(), h = shown.height();
  QTransform onto((corners[1].x() - corners[0].x()) / w, (corners[1].y() - corners[0].y()) / w,
                  (corners[2].x() - corners[0].x()) / h, (corners[2].y() - corners[0].y()) / h, corners[0].x(),
                  corners[0].y());
  QTransform t = onto * LogicalToTarget();
  QPainterPath reach;
  reach.addPolygon(t.map(QPolygonF(QRectF(0, 0, w, h))));
  if (!Drawable(reach)) return;
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setTransform(t);
  painter_.drawImage(QPointF(0, 0), shown);
  painter_.restore();
}

}  // namespace pixblock::metafile
