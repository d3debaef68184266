// The path is filled or stroked, aliased, into an 8-bit mask of the part of the area
// it can reach (so the fill rule, curves and pen are the painter's own), then
// read back row by row into spans. Rows with the same spans as the row
// above extend its band, as QRegion keeps them, so the rectangles go to
// QRegion::setRects in its banded order without a union per row.
#include "platform/imaging/metafile/path_region.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/metafile/pixel_grid.h"

namespace pixblock::metafile {

namespace {

// The covered spans [left, right] of one mask row, in target x.
void RowSpans(const uchar* row, int width, int left, std::vector<QRect>& spans, int y) {
  int x = 0;
  while (x < width) {
    while (x < width && row[x] == 0) ++x;
    int start = x;
    while (x < width && row[x] != 0) ++x;
    if (x > start) spans.push_back(QRect(left + start, y, x - start, 1));
  }
}

bool SameColumns(const QRect* a, const QRect* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (a[i].left() != b[i].left() || a[i].right() != b[i].right()) return false;
  return true;
}

// Paints into a mask of reach (target pixels) and reads the mask back.
template <typename Paint>
QRegion PaintedRegion(const QRect& reach, Paint paint) {
  if (reach.isEmpty()) return QRegion();
  QImage mask(reach.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-reach.topLeft());
    paint(painter);
  }
  std::vector<QRect> rects;
  std::size_t bandStart = 0, bandSize = 0;  // the last band's rectangles in rects
  std::vector<QRect> row;
  for (int y = 0; y < reach.height(); ++y) {
    row.clear();
    RowSpans(mask.constScanLine(y), reach.width(), reach.left(), row, reach.top() + y);
    if (row.empty()) {
      bandSize = 0;
      continue;
    }
    bool extends = bandSize == row.size() && rects[bandStart].bottom() == reach.top() + y - 1 &&
                   SameColumns(&rects[bandStart], row.data(), row.size());
    if (extends) {
      for (std::size_t i = bandStart; i < bandStart + bandSize; ++i) rects[i].setBottom(reach.top() + y);
      continue;
    }
    bandStart = rects.size();
    bandSize = row.size();
    rects.insert(rects.end(), row.begin(), row.end());
  }
  QRegion region;
  region.setRects(rects.data(), int(rects.size()));
  return region;
}

}  // namespace

QRegion FillRegion(const QPainterPath& path, const QRect& area) {
  if (path.isEmpty() || !Drawable(path)) return QRegion();
  QRect reach = path.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(area);
  return PaintedRegion(reach, [&](QPainter& painter) { painter.fillPath(OnPixelGrid(path), Qt::black); });
}

QRegion StrokeRegion(const QPainterPath& path, const QPen& pen, const QRect& area) {
  if (path.isEmpty() || !Drawable(path) || pen.style() == Qt::NoPen) return QRegion();
  int margin = int(std::ceil(std::min(pen.widthF(), FarAway))) + 2;
  QRect reach = path.controlPointRect().toAlignedRect().adjusted(-margin, -margin, margin, margin).intersected(area);
  QPen black = pen;
  black.setColor(Qt::black);
  return PaintedRegion(reach, [&](QPainter& painter) { painter.strokePath(OnPixelGrid(path), black); });
}

}  // namespace pixblock::metafile
