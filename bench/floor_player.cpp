#include "bench/floor_player.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/record_types.h"

namespace pixblock::bench {

namespace {

using namespace pixblock::metafile;

// The floor's mapping: logical to target as scale and offset, from the
// window and viewport records.
struct FloorMapping {
  QPointF windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
  double deviceScaleX = 1, deviceScaleY = 1, deviceDx = 0, deviceDy = 0;
  double sx = 1, sy = 1, dx = 0, dy = 0;
  void Update() {
    const double px = viewportExt.x() / windowExt.x(), py = viewportExt.y() / windowExt.y();
    sx = px * deviceScaleX;
    sy = py * deviceScaleY;
    dx = (viewportOrg.x() - windowOrg.x() * px) * deviceScaleX + deviceDx;
    dy = (viewportOrg.y() - windowOrg.y() * py) * deviceScaleY + deviceDy;
  }
  QPointF Map(double x, double y) const { return QPointF(x * sx + dx, y * sy + dy); }
};

class FloorPlayer {
 public:
  FloorPlayer(const Metafile& file, QImage& target, bool ownPens = false)
      : file_(file), target_(target), ownPens_(ownPens) {}

  void Play() {
    QPainter painter(&target_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0xA0), 0));
    painter.setBrush(QColor(0xC0, 0x80, 0x20));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    FloorMapping m;
    const MetafileFrame& f = file_.frame;
    if (file_.format == MetafileFormat::Wmf) {
      m.windowOrg = QPointF(f.left, f.top);
      m.windowExt = QPointF(f.right - f.left, f.bottom - f.top);
      m.viewportExt = QPointF(file_.width, file_.height);
    } else {
      m.deviceScaleX = file_.width / (f.right - f.left);
      m.deviceScaleY = file_.height / (f.bottom - f.top);
      m.deviceDx = -f.left * m.deviceScaleX;
      m.deviceDy = -f.top * m.deviceScaleY;
    }
    m.Update();
    m_ = m;
    for (const MetafileRecord& record : file_.records) {
      const RecordView r = file_.RecordView(record);
      if (file_.format == MetafileFormat::Emf) Emf(painter, r, record.type);
      else Wmf(painter, r, record.type);
    }
    while (saved_ > 0) Restore(painter);
  }

 private:
  struct Slot {
    bool taken = false;
    std::optional<QRegion> region;  // none for the objects that are not regions
    std::optional<QPen> pen;        // with ownPens: its width logical
    std::optional<QBrush> brush;
  };

  // n 16-bit (x, y) pairs from `at`, mapped; none when they do not fit.
  void Pairs16(const RecordView& r, std::size_t n, std::size_t at) {
    points_.resize(r.Fits(at, n, 4) ? n : 0);
    for (std::size_t i = 0; i < points_.size(); ++i) points_[i] = m_.Map(r.I16(at + 4 * i), r.I16(at + 4 * i + 2));
  }
  void Points16(const RecordView& r, std::size_t countAt, std::size_t at) { Pairs16(r, r.U32(countAt), at); }
  void Points32(const RecordView& r, std::size_t countAt, std::size_t at) {
    const std::size_t n = r.U32(countAt);
    points_.resize(r.Fits(at, n, 8) ? n : 0);
    for (std::size_t i = 0; i < points_.size(); ++i) points_[i] = m_.Map(r.I32(at + 8 * i), r.I32(at + 8 * i + 4));
  }
  void LineTo(QPainter& painter, QPointF to) {
    painter.drawLine(QLineF(current_, to));
    current_ = to;
  }
  QRectF Box(QPointF a, QPointF b) const { return QRectF(a, b).normalized(); }
  // An EMF record's rclBounds (device units, inclusive) on the target.
  QRectF Bounds(const RecordView& r) const {
    return Box(
        QPointF(r.I32(8) * m_.deviceScaleX + m_.deviceDx, r.I32(12) * m_.deviceScaleY + m_.deviceDy),
        QPointF((r.I32(16) + 1) * m_.deviceScaleX + m_.deviceDx, (r.I32(20) + 1) * m_.deviceScaleY + m_.deviceDy));
  }
  // Angles in sixteenths of a degree, counter-clockwise, y down.
  static int Angle(QPointF center, QPointF p) {
    return int(std::lround(std::atan2(center.y() - p.y(), p.x() - center.x()) * 180 / std::numbers::pi * 16));
  }
  void ArcShape(QPainter& painter, std::uint32_t kind, QRectF box, QPointF start, QPointF end) {
    const int from = Angle(box.center(), start), span = ((Angle(box.center(), end) - from) % 5760 + 5760) % 5760;
    if (kind == 0) painter.drawArc(box, from, span ? span : 5760);
    else if (kind == 1) painter.drawChord(box, from, span ? span : 5760);
    else painter.drawPie(box, from, span ? span : 5760);
  }
  void Bitmap(QPainter& painter, QRectF destination) {
    if (blank_.isNull()) {
      blank_ = QImage(64, 64, QImage::Format_RGB32);
      blank_.fill(Qt::gray);
    }
    painter.drawImage(destination, blank_);
  }
  void Save(QPainter& painter) {
    painter.save();
    ++saved_;
  }
  void Restore(QPainter& painter) {
    if (saved_ == 0) return;
    painter.restore();
    --saved_;
  }
  void Exclude(QPainter& painter, QRectF box) {
    painter.setClipRegion(QRegion(target_.rect()).subtracted(QRegion(box.toAlignedRect())), Qt::IntersectClip);
  }
  void Text(QPainter& painter, const RecordView& r, std::size_t at, std::size_t count, bool wide, QPointF where) {
    if (!r.Fits(at, count, wide ? 2 : 1)) return;
    text_.resize(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i) text_[qsizetype(i)] = QChar(wide ? r.U16(at + 2 * i) : r.U8(at + i));
    painter.drawText(where, text_);
  }

  void Emf(QPainter& painter, const RecordView& r, std::uint32_t type) {
    auto point = [&](std::size_t at) { return m_.Map(r.I32(at), r.I32(at + 4)); };
    switch (type) {
      case EMR_SETWINDOWEXTEX: m_.windowExt = QPointF(r.I32(8), r.I32(12)); return m_.Update();
      case EMR_SETWINDOWORGEX: m_.windowOrg = QPointF(r.I32(8), r.I32(12)); return m_.Update();
      case EMR_SETVIEWPORTEXTEX: m_.viewportExt = QPointF(r.I32(8), r.I32(12)); return m_.Update();
      case EMR_SETVIEWPORTORGEX: m_.viewportOrg = QPointF(r.I32(8), r.I32(12)); return m_.Update();
      case EMR_MOVETOEX: current_ = point(8); return;
      case EMR_LINETO: return LineTo(painter, point(8));
      case EMR_POLYLINE16: Points16(r, 24, 28); return painter.drawPolyline(points_.data(), int(points_.size()));
      case EMR_POLYGON16: Points16(r, 24, 28); return painter.drawPolygon(points_.data(), int(points_.size()));
      case EMR_POLYBEZIER16: Points16(r, 24, 28); return painter.drawPolyline(points_.data(), int(points_.size()));
      case EMR_POLYLINE: Points32(r, 24, 28); return painter.drawPolyline(points_.data(), int(points_.size()));
      case EMR_POLYGON: Points32(r, 24, 28); return painter.drawPolygon(points_.data(), int(points_.size()));
      case EMR_POLYPOLYGON16: {
        const std::size_t polys = r.U32(24);
        if (!r.Fits(32, polys, 4)) return;
        Points16(r, 28, 32 + 4 * polys);
        return painter.drawPolygon(points_.data(), int(points_.size()));
      }
      case EMR_RECTANGLE: return painter.drawRect(Box(point(8), point(16)));
      case EMR_ELLIPSE: return painter.drawEllipse(Box(point(8), point(16)));
      case EMR_EXTTEXTOUTA:
      case EMR_EXTTEXTOUTW: return Text(painter, r, r.U32(48), r.U32(44), type == EMR_EXTTEXTOUTW, point(36));
      case EMR_POLYLINETO16:
      case EMR_POLYBEZIERTO16: Points16(r, 24, 28); return painter.drawPolyline(points_.data(), int(points_.size()));
      case EMR_POLYLINETO:
      case EMR_POLYBEZIER:
      case EMR_POLYBEZIERTO: Points32(r, 24, 28); return painter.drawPolyline(points_.data(), int(points_.size()));
      case EMR_POLYPOLYLINE16: {
        const std::size_t polys = r.U32(24);
        if (!r.Fits(32, polys, 4)) return;
        Points16(r, 28, 32 + 4 * polys);
        return painter.drawPolyline(points_.data(), int(points_.size()));
      }
      case EMR_ROUNDRECT:
        return painter.drawRoundedRect(Box(point(8), point(16)), r.I32(24) * std::abs(m_.sx) / 2,
                                       r.I32(28) * std::abs(m_.sy) / 2);
      case EMR_ARC:
      case EMR_ARCTO: return ArcShape(painter, 0, Box(point(8), point(16)), point(24), point(32));
      case EMR_CHORD: return ArcShape(painter, 1, Box(point(8), point(16)), point(24), point(32));
      case EMR_PIE: return ArcShape(painter, 2, Box(point(8), point(16)), point(24), point(32));
      case EMR_ANGLEARC: {
        const double radius = r.U32(16);
        const QPointF a = m_.Map(r.I32(8) - radius, r.I32(12) - radius),
                      b = m_.Map(r.I32(8) + radius, r.I32(12) + radius);
        return painter.drawArc(Box(a, b), int(r.F32(20) * 16), int(r.F32(24) * 16));
      }
      case EMR_SETPIXELV: return painter.drawPoint(point(8));
      case EMR_INTERSECTCLIPRECT: return painter.setClipRect(Box(point(8), point(16)), Qt::IntersectClip);
      case EMR_EXCLUDECLIPRECT: return Exclude(painter, Box(point(8), point(16)));
      case EMR_SAVEDC: return Save(painter);
      case EMR_RESTOREDC: return Restore(painter);
      case EMR_BITBLT:
      case EMR_STRETCHBLT:
      case EMR_MASKBLT:
      case EMR_PLGBLT:
      case EMR_SETDIBITSTODEVICE:
      case EMR_STRETCHDIBITS:
      case EMR_ALPHABLEND:
      case EMR_TRANSPARENTBLT:
      case EMR_GRADIENTFILL: return Bitmap(painter, Bounds(r));
      case EMR_FILLPATH:
      case EMR_STROKEPATH:
      case EMR_STROKEANDFILLPATH: return painter.drawRect(Bounds(r));
      case EMR_FILLRGN:
      case EMR_FRAMERGN:
      case EMR_INVERTRGN:
      case EMR_PAINTRGN: return painter.fillRect(Bounds(r), painter.brush());
      default: return;
    }
  }

  void Wmf(QPainter& painter, const RecordView& r, std::uint32_t type) {
    auto point = [&](std::size_t at) { return m_.Map(r.I16(at + 2), r.I16(at)); };  // y then x
    auto extent = [&](std::size_t at) {
      const double x = r.I16(at + 6), y = r.I16(at + 4);
      return Box(m_.Map(x, y), m_.Map(x + r.I16(at + 2), y + r.I16(at)));
    };
    auto points = [&](std::size_t countAt, std::size_t at) { Pairs16(r, r.U16(countAt), at); };
    switch (type) {
      case META_SETWINDOWORG: m_.windowOrg = QPointF(r.I16(8), r.I16(6)); return m_.Update();
      case META_SETWINDOWEXT: m_.windowExt = QPointF(r.I16(8), r.I16(6)); return m_.Update();
      case META_SETVIEWPORTORG: m_.viewportOrg = QPointF(r.I16(8), r.I16(6)); return m_.Update();
      case META_SETVIEWPORTEXT: m_.viewportExt = QPointF(r.I16(8), r.I16(6)); return m_.Update();
      case META_MOVETO: current_ = point(6); return;
      case META_LINETO: return LineTo(painter, point(6));
      case META_POLYLINE: points(6, 8); return painter.drawPolyline(points_.data(), int(points_.size()));
      case META_POLYGON: points(6, 8); return painter.drawPolygon(points_.data(), int(points_.size()));
      case META_POLYPOLYGON: {
        const std::size_t polys = r.U16(6);
        std::size_t total = 0;
        for (std::size_t i = 0; i < polys; ++i) total += r.U16(8 + 2 * i);
        Pairs16(r, total, 8 + 2 * polys);
        return painter.drawPolygon(points_.data(), int(points_.size()));
      }
      case META_RECTANGLE: return painter.drawRect(Box(point(10), point(6)));
      case META_ELLIPSE: return painter.drawEllipse(Box(point(10), point(6)));
      case META_TEXTOUT: {
        const std::size_t count = r.U16(6), after = 8 + (count + 1) / 2 * 2;
        return Text(painter, r, 8, count, false, point(after));
      }
      case META_EXTTEXTOUT: {
        const std::size_t options = r.U16(12), at = (options & 6) ? 22 : 14;
        return Text(painter, r, at, r.U16(10), false, point(6));
      }
      case META_ROUNDRECT:
        return painter.drawRoundedRect(Box(point(14), point(10)), r.I16(8) * std::abs(m_.sx) / 2,
                                       r.I16(6) * std::abs(m_.sy) / 2);
      case META_ARC: return ArcShape(painter, 0, Box(point(18), point(14)), point(10), point(6));
      case META_CHORD: return ArcShape(painter, 1, Box(point(18), point(14)), point(10), point(6));
      case META_PIE: return ArcShape(painter, 2, Box(point(18), point(14)), point(10), point(6));
      case META_SETPIXEL: return painter.drawPoint(point(10));
      case META_INTERSECTCLIPRECT: return painter.setClipRect(Box(point(10), point(6)), Qt::IntersectClip);
      case META_EXCLUDECLIPRECT: return Exclude(painter, Box(point(10), point(6)));
      case META_SAVEDC: return Save(painter);
      case META_RESTOREDC: return Restore(painter);
      // Height, width, y and x from `at` on: the destination.
      case META_PATBLT: return painter.fillRect(extent(10), painter.brush());
      case META_BITBLT:
      case META_DIBBITBLT: return Bitmap(painter, extent(14));
      case META_STRETCHBLT:
      case META_DIBSTRETCHBLT: return Bitmap(painter, extent(18));
      case META_SETDIBTODEV: return Bitmap(painter, extent(16));
      case META_STRETCHDIB: return Bitmap(painter, extent(20));
      case META_CREATEPENINDIRECT: return ownPens_ ? Keep(Slot{true, {}, WmfPen(r), {}}) : Keep(std::nullopt);
      case META_CREATEBRUSHINDIRECT: return ownPens_ ? Keep(Slot{true, {}, {}, WmfBrush(r)}) : Keep(std::nullopt);
      case META_CREATEFONTINDIRECT:
      case META_DIBCREATEPATTERNBRUSH:
      case META_CREATEPATTERNBRUSH:
      case META_CREATEPALETTE: return Keep(std::nullopt);
      case META_CREATEREGION:
        if (std::optional<QRegion> region = WmfRegion(r)) Keep(std::move(region));
        return;
      case META_DELETEOBJECT:
        if (r.U16(6) < slots_.size()) slots_[r.U16(6)] = {};
        return;
      case META_SELECTOBJECT:  // selecting a region clips to it
        if (const QRegion* region = RegionAt(r.U16(6))) painter.setClipRegion(*region);
        if (r.U16(6) < slots_.size()) Select(painter, slots_[r.U16(6)]);
        return;
      case META_SELECTCLIPREGION: {
        const QRegion* region = RegionAt(r.U16(6));
        return region ? painter.setClipRegion(*region) : painter.setClipping(false);
      }
      case META_FILLREGION:
      case META_FRAMEREGION:
      case META_INVERTREGION:
      case META_PAINTREGION:
        if (const QRegion* region = RegionAt(r.U16(6))) painter.fillRect(region->boundingRect(), painter.brush());
        return;
      default: return;
    }
  }

  // The record's region object: its scans' spans (count, top, bottom, the
  // x pairs, count again) united one rectangle at a time. A record that
  // holds no whole object makes none, as in the player, and takes no slot.
  std::optional<QRegion> WmfRegion(const RecordView& r) const {
    std::size_t at = 6 + 22;  // past the object's header and bounds
    if (!r.Fits(6, 22)) return std::nullopt;
    QRegion region;
    for (std::size_t scan = 0, scans = r.U16(6 + 10); scan < scans; ++scan) {
      const std::size_t count = r.U16(at);
      if (count % 2 != 0 || !r.Fits(at, count + 4, 2)) return std::nullopt;
      const double top = r.I16(at + 2), bottom = r.I16(at + 4);
      for (std::size_t i = 0; i < count; i += 2)
        region += Box(m_.Map(r.I16(at + 6 + 2 * i), top), m_.Map(r.I16(at + 8 + 2 * i), bottom)).toRect();
      at += (count + 4) * 2;
    }
    return region;
  }
  // LOGPEN16: style, width (x, y), colour.
  QPen WmfPen(const RecordView& r) const {
    const std::uint16_t style = r.U16(6);
    QPen pen(Color(r.U32(12)), std::abs(r.I16(8)));  // logical width, scaled when selected
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    pen.setStyle((style & 0xF) < 6 ? styles[style & 0xF] : Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
  }
  // LOGBRUSH16: style, colour, hatch.
  static QBrush WmfBrush(const RecordView& r) {
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    switch (r.U16(6)) {
      case 1: return QBrush(Qt::NoBrush);
      case 2: return QBrush(Color(r.U32(8)), r.U16(12) < 6 ? hatches[r.U16(12)] : Qt::SolidPattern);
      default: return QBrush(Color(r.U32(8)));
    }
  }
  static QColor Color(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  void Select(QPainter& painter, const Slot& slot) const {
    if (slot.pen) {
      QPen pen = *slot.pen;
      const double width = std::round(pen.widthF() * std::abs(m_.sx));
      pen.setWidthF(width > 1 ? width : 0);
      painter.setPen(pen);
    }
    if (slot.brush) painter.setBrush(*slot.brush);
  }
  // A new object takes the lowest free slot, as in the player's table.
  void Keep(std::optional<QRegion> region) { Keep(Slot{true, std::move(region), {}, {}}); }
  void Keep(Slot slot) {
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.taken; });
    if (free == slots_.end()) free = slots_.insert(free, Slot{});
    *free = std::move(slot);
  }
  const QRegion* RegionAt(std::size_t index) const {
    return index < slots_.size() && slots_[index].region ? &*slots_[index].region : nullptr;
  }

  const Metafile& file_;
  QImage& target_;
  const bool ownPens_;
  FloorMapping m_;
  QPointF current_;
  std::vector<QPointF> points_;
  QString text_;
  QImage blank_;
  int saved_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace

void PlayFloor(const Metafile& file, QImage& target, bool ownPens) { FloorPlayer(file, target, ownPens).Play(); }

void PlayLeanFloor(const Metafile& file, QImage& target, const QPen& pen, const QBrush& brush) {
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(pen);
  painter.setBrush(brush);
  QPoint current;
  std::vector<QPoint> points;
  for (const MetafileRecord& record : file.records) {
    const RecordView r = file.RecordView(record);
    switch (record.type) {
      case EMR_MOVETOEX: current = QPoint(r.I32(8), r.I32(12)); break;
      case EMR_LINETO: {
        const QPoint to(r.I32(8), r.I32(12));
        painter.drawLine(current, to);
        current = to;
        break;
      }
      case EMR_POLYGON16: {
        const std::size_t n = r.U32(24);
        points.resize(r.Fits(28, n, 4) ? n : 0);
        for (std::size_t i = 0; i < points.size(); ++i) points[i] = QPoint(r.I16(28 + 4 * i), r.I16(30 + 4 * i));
        painter.drawPolygon(points.data(), int(points.size()));
        break;
      }
      default: break;
    }
  }
}

}  // namespace pixblock::bench
