// Both formats list rectangles; GDI keeps a region as their union, so the
// rectangles go through RegionUnion whatever their order or overlap.
#include "platform/imaging/metafile/region_data.h"

#include <algorithm>

#include "platform/core/saturating.h"

namespace pixblock::metafile {

namespace {

// EMF coordinates are 32-bit; QRect's width must stay within int.
constexpr std::int64_t CoordinateLimit = std::int64_t{1} << 29;

// [left, right) x [top, bottom); empty when either side is.
void AddCell(std::vector<QRect>& rects, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  int l = ClampToMagnitude(left, CoordinateLimit), t = ClampToMagnitude(top, CoordinateLimit);
  int r = ClampToMagnitude(right, CoordinateLimit), b = ClampToMagnitude(bottom, CoordinateLimit);
  if (l < r && t < b) rects.push_back(QRect(l, t, r - l, b - t));
}

constexpr std::size_t WmfRegionHeader = 22;  // up to and including Bounds
constexpr std::size_t RgnDataHeader = 32;
constexpr std::uint32_t RdhRectangles = 1;

}  // namespace

QRegion RegionUnion(std::vector<QRect> rects) {
  if (rects.empty()) return QRegion();
  std::vector<QRegion> level;
  level.reserve(rects.size());
  for (const QRect& r : rects) level.emplace_back(r);
  while (level.size() > 1) {
    std::vector<QRegion> next;
    next.reserve(level.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < level.size(); i += 2) next.push_back(level[i].united(level[i + 1]));
    if (level.size() % 2) next.push_back(std::move(level.back()));
    level = std::move(next);
  }
  return level.front();
}

// QRegion keeps its rectangles in bands: sorted by top, then left, a band's
// rectangles as high as each other and apart, and two touching bands with
// the same spans made one. Built so, the list is what a merge of regions
// would give, and setRects takes it as it is.
QRegion RowUnion(std::vector<QRect> rows) {
  std::erase_if(rows, [](const QRect& r) { return r.isEmpty(); });
  std::sort(rows.begin(), rows.end(), [](const QRect& a, const QRect& b) {
    return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
  });
  std::vector<QRect> bands;
  bands.reserve(rows.size());
  std::size_t band = 0;  // where the last band begins in bands
  for (std::size_t i = 0; i < rows.size();) {
    // This row's spans, overlapping or touching ones joined.
    const int y = rows[i].top();
    const std::size_t start = bands.size();
    for (; i < rows.size() && rows[i].top() == y; ++i) {
      if (bands.size() > start && rows[i].left() <= bands.back().right() + 1)
        bands.back().setRight(std::max(bands.back().right(), rows[i].right()));
      else bands.push_back(QRect(rows[i].left(), y, rows[i].width(), 1));
    }
    // The same spans right under the last band: that band grows a row.
    const bool same = start > band && start - band == bands.size() - start && bands[band].bottom() + 1 == y &&
                      std::equal(bands.begin() + std::ptrdiff_t(band), bands.begin() + std::ptrdiff_t(start),
                                 bands.begin() + std::ptrdiff_t(start), [](const QRect& a, const QRect& b) {
                                   return a.left() == b.left() && a.right() == b.right();
                                 });
    if (same) {
      for (std::size_t k = band; k < start; ++k) bands[k].setBottom(y);
      bands.resize(start);
    } else {
      band = start;
    }
  }
  QRegion region;
  region.setRects(bands.data(), int(bands.size()));
  return region;
}

std::optional<QRegion> ReadWmfRegion(const RecordView& r, std::size_t at) {
  if (!r.Fits(at, WmfRegionHeader)) return std::nullopt;
  std::size_t scans = r.U16(at + 10);
  std::size_t p = at + WmfRegionHeader;
  std::vector<QRect> rects;
  for (std::size_t s = 0; s < scans; ++s) {
    // Count (of x coordinates, two a span), Top, Bottom, spans, Count again.
    std::size_t count = r.U16(p);
    if (count % 2 != 0 || !r.Fits(p, 3 + count + 1, 2)) return std::nullopt;
    std::int64_t top = r.I16(p + 2), bottom = r.I16(p + 4);
    for (std::size_t i = 0; i < count; i += 2) AddCell(rects, r.I16(p + 6 + i * 2), top, r.I16(p + 8 + i * 2), bottom);
    p += (3 + count + 1) * 2;
  }
  return RegionUnion(std::move(rects));
}

std::optional<QRegion> ReadRegionData(const RecordView& r, std::size_t at, std::uint64_t size) {
  if (size < RgnDataHeader || !r.Fits(at, size) || r.U32(at) != RgnDataHeader || r.U32(at + 4) != RdhRectangles)
    return std::nullopt;
  std::uint64_t count = r.U32(at + 8);
  if (count > (size - RgnDataHeader) / 16) return std::nullopt;
  std::vector<QRect> rects;
  rects.reserve(std::size_t(count));
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t p = at + RgnDataHeader + i * 16;
    AddCell(rects, r.I32(p), r.I32(p + 4), r.I32(p + 8), r.I32(p + 12));
  }
  return RegionUnion(std::move(rects));
}

}  // namespace pixblock::metafile
