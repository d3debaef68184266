// Sets up the painter and the device space of each format, then hands the
// records to that format's reader.
//   WMF: the device space is the natural-size picture itself; the window
//        starts as the placeable bounding box and the viewport is the
//        picture, so the file's own SetWindowOrg/SetWindowExt re-frame it.
//   EMF: the device space is the reference device the file was made on;
//        rclFrame (in its pixels) is stretched onto the picture.
#include "platform/imaging/metafile/metafile_player.h"

#include <QPainter>

#include "platform/imaging/metafile/record_players.h"

namespace pixblock {

namespace {

QTransform EmfDeviceToTarget(const Metafile& file, const QRect& picture) {
  const MetafileFrame& f = file.frame;
  double sx = picture.width() / (f.right - f.left), sy = picture.height() / (f.bottom - f.top);
  return QTransform(sx, 0, 0, sy, picture.x() - f.left * sx, picture.y() - f.top * sy);
}

// The platform plays a placeable file through an enhanced metafile whose
// frame, in hundredths of a millimetre, includes its far edge: the picture
// spans the box less one hundredth of a millimetre, so a point on the box's
// far edge lands a sliver past the picture's.
double FarEdgeStretch(double units, double unitsPerInch) {
  double hundredths = units * 2540 / unitsPerInch;
  return hundredths > 1 ? hundredths / (hundredths - 1) : 1;
}

void StartWmf(const Metafile& file, QSize picture, metafile::GdiDevice& device) {
  metafile::DeviceContext& dc = device.Context();
  const MetafileFrame& f = file.frame;
  dc.mapMode = 8;  // MM_ANISOTROPIC
  dc.windowOrg = QPointF(f.left, f.top);
  dc.windowExt = QPointF(f.right - f.left, f.bottom - f.top);
  dc.viewportOrg = QPointF(0, 0);
  dc.viewportExt = QPointF(picture.width() * FarEdgeStretch(f.right - f.left, file.unitsPerInch),
                           picture.height() * FarEdgeStretch(f.bottom - f.top, file.unitsPerInch));
}

}  // namespace

void PlayMetafile(const Metafile& file, QImage& target, QPoint origin, const QRegion& clip) {
  PlayMetafile(file, target, QRect(origin, QSize(file.width, file.height)), clip);
}

void PlayMetafile(const Metafile& file, QImage& target, const QRect& picture, const QRegion& clip) {
  if (target.isNull() || picture.isEmpty()) return;
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Playback maps the frame onto the picture's rectangle but does not clip
  // to it: what a file draws outside its frame lands around the picture,
  // limited only by the caller's clip. So what a record may cost is bounded
  // by the part of the target drawn on, not by the picture's size.
  const QRegion base = clip.intersected(target.rect());
  if (base.isEmpty()) return;
  const QRect visible = base.boundingRect();
  bool wmf = file.format == MetafileFormat::Wmf;
  QTransform deviceToTarget =
      wmf ? QTransform::fromTranslate(picture.x(), picture.y()) : EmfDeviceToTarget(file, picture);
  metafile::GdiDevice device(painter, deviceToTarget, base, visible, file.handleCount);
  if (wmf) {
    StartWmf(file, picture.size(), device);
    metafile::PlayWmfRecords(file, device);
  } else {
    metafile::PlayEmfRecords(file, device);
  }
}

}  // namespace pixblock
