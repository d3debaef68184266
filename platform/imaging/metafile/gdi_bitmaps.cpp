// Bitmap records: DIBs decoded by the BMP decoder (and the WMF's Bitmap16)
// drawn stretched by nearest neighbour, the common ternary raster
// operations, source-less blits (pattern and destination fills) and DIB
// pattern brushes. A bitmap that cannot be read is skipped; the rest of the
// picture still plays.
#include <algorithm>
#include <cmath>

#include "platform/core/exception.h"
#include "platform/imaging/bmp/bmp_decoder.h"
#include "platform/imaging/bmp/dib_header.h"
#include "platform/imaging/metafile/bitmap16.h"
#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/pixel_grid.h"
#include "platform/imaging/metafile/record_view.h"

namespace pixblock::metafile {

namespace {

// A DIB's declared size costs nothing in the file (run-length data can
// skip to the end of any picture) and the decoder allocates it whole, so
// each DIB is held to what the playback can show: at most the drawn-on part's
// pixels, with a floor that keeps a photograph downscaled into a small
// picture (16 Mpixel, 64 MiB). Over a whole playback at most 16 times the
// drawn-on pixels, with a floor of 64 Mpixel, are decoded, so a file of many
// such records stays quick too.
constexpr std::uint64_t MinDibPixels = std::uint64_t{1} << 24;
constexpr std::uint64_t MinDibPixelsPerPlayback = std::uint64_t{1} << 26;

// A view of the decoded pixels; valid while the RasterImage lives.
QImage ViewOf(const RasterImage& image, QImage::Format format = QImage::Format_RGB32) {
  return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                qsizetype(image.width) * 4, format);
}

// Puts the stored top byte of a 32-bit DIB's pixels, which the decoder
// drops, into the decoded pixels' top byte: BI_RGB, or bit fields that
// leave that byte to alpha as BI_RGB does. False for any other DIB.
bool RestoreStoredAlpha(std::span<const std::uint8_t> dib, std::size_t pixelsOffset, RasterImage& image) {
  dib::DibLayoutOptions options;
  options.pixelsOffset = pixelsOffset;
  const dib::DibHeader header = dib::ReadDibHeader(dib, options);
  const bool plainFields = header.red.mask == 0xFF0000 && header.green.mask == 0xFF00 && header.blue.mask == 0xFF;
  if (header.biBitCount != 32 || !plainFields) return false;
  if (header.compression != dib::Compression::Rgb && header.compression != dib::Compression::Bitfields) return false;
  if (header.width != image.width || header.height != image.height) return false;
  const std::uint64_t stride = std::uint64_t(image.width) * 4;
  if (stride * std::uint64_t(image.height) > dib.size() - header.pixelsOffset) return false;
  for (int y = 0; y < image.height; ++y) {
    const std::size_t stored = std::size_t(header.topDown ? y : image.height - 1 - y);
    const std::uint8_t* row = dib.data() + header.pixelsOffset + stored * stride;
    std::uint32_t* out = image.pixels.data() + std::size_t(y) * std::size_t(image.width);
    for (int x = 0; x < image.width; ++x) out[x] = (out[x] & 0xFFFFFF) | (std::uint32_t{row[x * 4 + 3]} << 24);
  }
  return true;
}

// A target rectangle near enough to draw (see drawable).
bool WithinReach(QRectF r) {
  return Drawable([&] {
    QPainterPath p;
    p.addRect(r);
    return p;
  }());
}

// A target rectangle with its edges on whole pixels.
QRectF OnWholePixels(QRectF r) {
  double left = std::round(r.left()), top = std::round(r.top());
  return QRectF(left, top, std::round(r.right()) - left, std::round(r.bottom()) - top);
}

bool BottomUp(std::span<const std::uint8_t> dib) {
  RecordView header(dib);
  if (header.U32(0) == 12) return true;  // core header: always bottom-up
  return header.I32(8) > 0;
}

std::optional<QPainter::CompositionMode> SourceMode(std::uint32_t rop) {
  switch (RopIndex(rop)) {
    case RopIndex(SRCAND): return QPainter::RasterOp_SourceAndDestination;
    case RopIndex(SRCPAINT): return QPainter::RasterOp_SourceOrDestination;
    case RopIndex(SRCINVERT): return QPainter::RasterOp_SourceXorDestination;
    case RopIndex(NOTSRCCOPY): return QPainter::RasterOp_NotSource;
    case RopIndex(SRCERASE): return QPainter::RasterOp_SourceAndNotDestination;
    case RopIndex(NOTSRCERASE): return QPainter::RasterOp_NotSourceAndNotDestination;
    case RopIndex(MERGEPAINT): return QPainter::RasterOp_NotSourceOrDestination;
    case RopIndex(BLACKNESS):
    case RopIndex(WHITENESS):
    case RopIndex(DSTINVERT):
    case RopIndex(DSTCOPY):
    case RopIndex(PATCOPY):
    case RopIndex(PATINVERT): return std::nullopt;         // these ignore the source
    default: return QPainter::CompositionMode_SourceOver;  // SRCCOPY and the rest
  }
}

}  // namespace

void GdiDevice::FillRectangle(QRectF box, std::uint32_t rop) {
  const std::uint8_t code = RopIndex(rop);
  if (code == RopIndex(DSTCOPY)) return;
  QPainterPath area;
  if (AxisAligned()) area.addRect(TargetBox(box));
  else
    area = LogicalToTarget().map([&] {
      QPainterPath p;
      p.addRect(box);
      return p;
    }());
  QBrush brush = TargetBrush();
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (code == RopIndex(BLACKNESS)) brush = QBrush(Qt::black);
  if (code == RopIndex(WHITENESS)) brush = QBrush(Qt::white);
  if (code == RopIndex(DSTINVERT)) {
    brush = QBrush(Qt::white);
    mode = QPainter::RasterOp_NotDestination;
  }
  if (code == RopIndex(PATINVERT)) mode = QPainter::RasterOp_SourceXorDestination;
  if (brush.style() == Qt::NoBrush) return;
  painter_.setCompositionMode(mode);
  painter_.setBackgroundMode(dc_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.fillPath(area, brush);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

std::optional<RasterImage> GdiDevice::DecodeWithinLimits(std::span<const std::uint8_t> dib, std::size_t pixelsOffset) {
  if (dib.empty()) return std::nullopt;
  try {
    dib::DibLayoutOptions options;
    options.pixelsOffset = pixelsOffset;
    const dib::DibHeader header = dib::ReadDibHeader(dib, options);
    const std::uint64_t pixels = std::uint64_t(header.width) * std::uint64_t(header.height);
    // Rows the data cannot hold are refused by the decoder, but only after
    // it has allocated the picture.
    bool runLength = header.compression != dib::Compression::Rgb && header.compression != dib::Compression::Bitfields;
    if (!runLength && dib::RowStride(header.width, header.biBitCount) * std::uint64_t(header.height) >
                          dib.size() - header.pixelsOffset)
      return std::nullopt;
    if (!AdmitDecode(pixels)) return std::nullopt;
    RasterImage image = DecodeDib(dib, pixelsOffset);
    if (image.empty()) return std::nullopt;
    return image;
  } catch (const Exception&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool GdiDevice::AdmitDecode(std::uint64_t pixels) {
  const std::uint64_t visible = std::uint64_t(visible_.width()) * std::uint64_t(visible_.height());
  if (pixels > std::max(MinDibPixels, visible)) return false;
  if (dibPixelsDecoded_ + pixels > std::max(MinDibPixelsPerPlayback, 16 * visible)) return false;
  dibPixelsDecoded_ += pixels;
  return true;
}

std::optional<QImage> GdiDevice::BlitSource(const BitmapBlit& blit, bool keepAlpha, QRectF* target) {
  std::optional<RasterImage> decoded;
  if (blit.bitmap16) {
    std::optional<Bitmap16Header> header = ReadBitmap16Header(blit.dib);
    if (!header || !AdmitDecode(std::uint64_t(header->width) * std::uint64_t(header->height))) return std::nullopt;
    decoded = DecodeBitmap16(blit.dib, *header, dc_.textColor, dc_.backgroundColor);
  } else {
    decoded = DecodeWithinLimits(blit.dib, blit.pixelsOffset);
  }
  if (!decoded) return std::nullopt;
  bool withAlpha = false;
  if (keepAlpha && !blit.bitmap16) {
    try {
      withAlpha = RestoreStoredAlpha(blit.dib, blit.pixelsOffset, *decoded);
    } catch (const Exception&) {
    }
  }
  QImage whole = ViewOf(*decoded, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  QRect source = blit.source.normalized();
  if (source.isEmpty()) source = whole.rect();
  if (blit.sourceFromBottom && !blit.bitmap16 && BottomUp(blit.dib))
    source.moveTop(whole.height() - source.top() - source.height());
  QRect shown = source.intersected(whole.rect());
  if (shown.isEmpty()) return std::nullopt;
  if (target) {
    // Unstretched: the shown part keeps its place inside the source
    // rectangle, one DIB pixel to one device pixel.
    QPointF origin = LogicalToTarget().map(blit.destination.topLeft());
    double sx = deviceToTarget_.m11(), sy = deviceToTarget_.m22();
    QPoint offset = shown.topLeft() - source.topLeft();
    *target = OnWholePixels(
        QRectF(origin + QPointF(offset.x() * sx, offset.y() * sy), QSizeF(shown.width() * sx, shown.height() * sy)));
  }
  return whole.copy(shown);  // a deep copy: the decoded pixels go with this call
}

void GdiDevice::DrawBitmap(const BitmapBlit& blit) {
  std::optional<QPainter::CompositionMode> mode = SourceMode(blit.rop);
  if (!mode) return FillRectangle(blit.destination, blit.rop);
  QRectF unstretched;
  std::optional<QImage> source = BlitSource(blit, false, blit.unstretched ? &unstretched : nullptr);
  if (!source) return;

  QTransform t = LogicalToTarget();
  QRectF destination = blit.destination;
  painter_.save();
  painter_.setCompositionMode(*mode);
  if (blit.unstretched) {
    if (WithinReach(unstretched) && !unstretched.isEmpty()) painter_.drawImage(unstretched, *source);
  } else if (AxisAligned()) {
    QPointF a = t.map(destination.topLeft()), b = t.map(destination.bottomRight());
    QRectF box = TargetBox(destination);
    bool mirrorX = b.x() < a.x(), mirrorY = b.y() < a.y();
    if (!box.isEmpty()) painter_.drawImage(box, source->mirrored(mirrorX, mirrorY));
  } else {
    painter_.setTransform(t);
    painter_.drawImage(destination, *source);
  }
  painter_.restore();
}

std::optional<QImage> GdiDevice::DecodePattern(std::span<const std::uint8_t> dib, std::size_t pixelsOffset) {
  std::optional<RasterImage> decoded = DecodeWithinLimits(dib, pixelsOffset);
  if (!decoded) return std::nullopt;
  // The tile repeats from the target's origin, so columns and rows beyond
  // the visible part's far edge never show; the brush keeps only the rest
  // (a deep copy, as it outlives the decode).
  QRect shown(0, 0, std::min(decoded->width, visible_.right() + 1), std::min(decoded->height, visible_.bottom() + 1));
  return ViewOf(*decoded).copy(shown);
}

}  // namespace pixblock::metafile
