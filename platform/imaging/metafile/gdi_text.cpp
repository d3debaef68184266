// Text records: the selected font matched through Qt's font matching
// (fontconfig picks the nearest face), sized from the logical height
// (negative: character height, positive: cell height), placed by the text
// alignment, rotated by the escapement, with the record's own character
// advances when it has them so layout follows the file, not our font.
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {

constexpr double DefaultPixelHeight = 16;  // the stock font's character height
constexpr int MaxPixelSize = 2048;         // larger text than a screen is pointless to shape

enum TextAlign : std::uint32_t { TaUpdateCp = 1, TaRight = 2, TaCenter = 6, TaBottom = 8, TaBaseline = 24 };

QColor to_qcolor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont base_font(const GdiFont& f) {
  QFont font(f.faceName.empty() ? QStringLiteral("Arial") : QString::fromStdString(f.faceName));
  if (f.weight > 0) font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Pixel size (the em) for a logical height at this vertical scale.
int pixel_size(const QFont& font, std::int32_t height, double scale) {
  double em = DefaultPixelHeight;
  if (height < 0) em = -double(height) * scale;
  if (height > 0) {
    // Cell height is ascent + descent; find the em that gives it.
    QFont probe = font;
    probe.setPixelSize(100);
    QFontMetricsF metrics(probe);
    double cell = metrics.ascent() + metrics.descent();
    em = double(height) * scale * (cell > 0 ? 100 / cell : 1);
  }
  if (!std::isfinite(em)) return 1;
  return static_cast<int>(std::clamp(std::round(em), 1.0, double(MaxPixelSize)));
}

}  // namespace

void GdiDevice::text_out(const TextRun& run) {
  if (run.text.isEmpty() && !(run.options & 2)) return;
  QTransform t = logical_to_target();
  double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
  bool updateCp = dc_.textAlign & TaUpdateCp;
  QPointF reference = t.map(updateCp ? dc_.currentPosition : run.reference);
  if (!std::isfinite(reference.x()) || !std::isfinite(reference.y()) || std::abs(reference.x()) > 1e7 ||
      std::abs(reference.y()) > 1e7)
    return;

  QFont font = base_font(dc_.font);
  font.setPixelSize(pixel_size(font, dc_.font.height, sy));
  QFontMetricsF metrics(font);
  std::vector<double> offsets;  // x of each character from the reference
  double width = 0;
  bool ownAdvances = run.advances.size() == std::size_t(run.text.size());
  for (qsizetype i = 0; i < run.text.size(); ++i) {
    offsets.push_back(width);
    width += ownAdvances ? run.advances[std::size_t(i)] * sx : metrics.horizontalAdvance(run.text[i]);
  }

  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (run.rectangle) {
    QRectF box = target_box(*run.rectangle);
    if (run.options & 2) painter_.fillRect(box, to_qcolor(dc_.backgroundColor));  // ETO_OPAQUE
    if (run.options & 4) painter_.setClipRect(box, Qt::IntersectClip);            // ETO_CLIPPED
  }
  double angle = std::atan2(t.m12(), t.m11()) * 180 / std::numbers::pi - dc_.font.escapement / 10.0;
  painter_.translate(reference);
  painter_.rotate(angle);
  std::uint32_t horizontal = dc_.textAlign & TaCenter, vertical = dc_.textAlign & TaBaseline;
  double x = horizontal == TaCenter ? -width / 2 : horizontal == TaRight ? -width : 0;
  double baseline = vertical == TaBaseline ? 0 : vertical == TaBottom ? -metrics.descent() : metrics.ascent();
  if (dc_.opaqueBackground)
    painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                      to_qcolor(dc_.backgroundColor));
  painter_.setFont(font);
  painter_.setPen(to_qcolor(dc_.textColor));
  if (ownAdvances) {
    for (qsizetype i = 0; i < run.text.size(); ++i)
      painter_.drawText(QPointF(x + offsets[std::size_t(i)], baseline), QString(run.text[i]));
  } else {
    painter_.drawText(QPointF(x, baseline), run.text);
  }
  painter_.restore();
  if (updateCp && sx > 0) dc_.currentPosition.rx() += width / sx;
}

}  // namespace pixblock::metafile
