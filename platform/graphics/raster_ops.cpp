#include "platform/graphics/raster_ops.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/graphics/span_loops.h"

namespace pixblock::raster {

namespace {

// A rectangle in 64 bits, for edges computed from extreme corners.
struct Box {
  std::int64_t left, top, right, bottom;
};

TRect ClampToBounds(const Box& b, const TRect& bounds) {
  Box c{std::max<std::int64_t>(b.left, bounds.Left), std::max<std::int64_t>(b.top, bounds.Top),
        std::min<std::int64_t>(b.right, bounds.Right), std::min<std::int64_t>(b.bottom, bounds.Bottom)};
  if (c.right <= c.left || c.bottom <= c.top) return TRect{};
  return TRect{static_cast<std::int32_t>(c.left), static_cast<std::int32_t>(c.top), static_cast<std::int32_t>(c.right),
               static_cast<std::int32_t>(c.bottom)};
}

// Calls block(first pixel, count, rows) for every clipped part of r, each
// part's rows being buffer.stride pixels apart.
template <class BlockFunction>
void ForEachBlock(PixelBuffer buffer, ClipRects clip, const TRect& r, BlockFunction block) {
  const TRect n = Normalized(r);
  for (const TRect& c : clip) {
    const TRect part = Intersection(n, c);
    if (part.IsEmpty()) continue;
    block(buffer.Row(part.Top) + part.Left, part.Right - part.Left, part.Bottom - part.Top);
  }
}

// Calls row(pixels, count) for every clipped row span of r.
template <class RowFunction>
void ForEachSpan(PixelBuffer buffer, ClipRects clip, const TRect& r, RowFunction row) {
  const std::ptrdiff_t stride = buffer.stride;
  ForEachBlock(buffer, clip, r, [&row, stride](std::uint32_t* p, int count, int rows) {
    for (int y = 0; y < rows; ++y, p += stride) row(p, count);
  });
}

// Spans at least this long go to the wide loops.
constexpr int kWideSpan = 16;

}  // namespace

void FillRect(PixelBuffer buffer, ClipRects clip, const TRect& r, Combine combine, std::uint32_t pixel) {
  if (combine == Combine::Copy) {
    ForEachSpan(buffer, clip, r, [pixel](std::uint32_t* p, int count) { std::fill_n(p, count, pixel); });
  } else {
    // Narrow parts (an outline's sides) are inverted here, down the column:
    // the wide loops' alignment step would cost more than the pixel.
    const std::ptrdiff_t stride = buffer.stride;
    ForEachBlock(buffer, clip, r, [stride](std::uint32_t* p, int count, int rows) {
      if (count >= kWideSpan) return InvertRows(p, stride, count, rows);
      if (count == 1) {
        for (int y = 0; y < rows; ++y, p += stride) *p ^= 0x00FFFFFFu;
        return;
      }
      for (int y = 0; y < rows; ++y, p += stride)
        for (int i = 0; i < count; ++i) p[i] ^= 0x00FFFFFFu;
    });
  }
}

std::vector<TRect> OutlineEdges(const TRect& r, const TRect& bounds) {
  const TRect n = Normalized(r);
  std::vector<TRect> edges;
  if (n.IsEmpty()) return edges;
  const std::int64_t l = n.Left, t = n.Top, rt = n.Right, b = n.Bottom;
  const Box candidates[] = {
      {l, t, rt, t + 1},           // top
      {l, b - 1, rt, b},           // bottom
      {l, t + 1, l + 1, b - 1},    // left
      {rt - 1, t + 1, rt, b - 1},  // right
  };
  const bool present[] = {true, b - 1 > t, b - t > 2, b - t > 2 && rt - 1 > l};
  for (int i = 0; i < 4; ++i) {
    if (!present[i]) continue;
    const TRect edge = ClampToBounds(candidates[i], bounds);
    if (!edge.IsEmpty()) edges.push_back(edge);
  }
  return edges;
}

TRect Interior(const TRect& r, const TRect& bounds) {
  const TRect n = Normalized(r);
  return ClampToBounds(
      Box{std::int64_t{n.Left} + 1, std::int64_t{n.Top} + 1, std::int64_t{n.Right} - 1, std::int64_t{n.Bottom} - 1},
      bounds);
}

void AndRect(PixelBuffer buffer, ClipRects clip, const TRect& r, std::uint32_t mask) {
  const std::uint32_t keep = mask | 0xFF000000u;
  const std::ptrdiff_t stride = buffer.stride;
  ForEachBlock(buffer, clip, r,
               [stride, keep](std::uint32_t* p, int count, int rows) { AndRows(p, stride, count, rows, keep); });
}

namespace {

// For each destination index 0..visible-1 (starting `first` pixels into the
// destination run), the source index it samples. Sizes are below 2^32, so
// the products fit in 64 bits unsigned.
std::vector<std::int64_t> SampleMap(std::int64_t sourceStart, std::uint64_t sourceSize, std::uint64_t destSize,
                                    std::uint64_t first, std::uint64_t visible, bool mirrored) {
  std::vector<std::int64_t> map(visible);
  for (std::uint64_t i = 0; i < visible; ++i) {
    std::uint64_t k = first + i;
    if (mirrored) k = destSize - 1 - k;
    map[i] = sourceStart + static_cast<std::int64_t>(k * sourceSize / destSize);
  }
  return map;
}

}  // namespace

void CopyBlock(PixelBuffer dest, ClipRects clip, const TRect& destRect, const PixelBuffer& source,
               const TRect& sourceRect, std::uint32_t outside) {
  const std::int64_t dw = destRect.Width(), dh = destRect.Height();
  const std::int64_t sw = sourceRect.Width(), sh = sourceRect.Height();
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  const TRect dn = Normalized(destRect), sn = Normalized(sourceRect);
  // Only the destination pixels inside the buffer can change, so only the
  // source pixels they sample are read: the work is bounded by the buffer.
  const TRect visible = Intersection(dn, dest.Bounds());
  if (visible.IsEmpty()) return;
  const bool mirroredX = (dw < 0) != (sw < 0);
  const auto columnCount = static_cast<std::uint64_t>(visible.Width());
  const auto firstColumn = static_cast<std::uint64_t>(std::int64_t{visible.Left} - dn.Left);
  const auto rows =
      SampleMap(sn.Top, static_cast<std::uint64_t>(std::abs(sh)), static_cast<std::uint64_t>(std::abs(dh)),
                static_cast<std::uint64_t>(std::int64_t{visible.Top} - dn.Top),
                static_cast<std::uint64_t>(visible.Height()), (dh < 0) != (sh < 0));
  // Same width: the sampled columns are one run of the source, forwards or
  // backwards, copied a row at a time. Otherwise each column is looked up.
  const bool sameWidth = std::abs(sw) == std::abs(dw);
  std::vector<std::int64_t> columns;
  if (!sameWidth)
    columns = SampleMap(sn.Left, static_cast<std::uint64_t>(std::abs(sw)), static_cast<std::uint64_t>(std::abs(dw)),
                        firstColumn, columnCount, mirroredX);
  const std::int64_t runStart =
      mirroredX ? sn.Left + (std::abs(dw) - 1 - static_cast<std::int64_t>(firstColumn)) - (visible.Width() - 1)
                : sn.Left + static_cast<std::int64_t>(firstColumn);
  const bool runInside = sameWidth && runStart >= 0 && runStart + visible.Width() <= source.width;

  const int vw = visible.Right - visible.Left;
  // Fills out with source row sy as the destination row samples it.
  auto sampleRow = [&](std::int64_t sy, std::uint32_t* out) {
    if (sy < 0 || sy >= source.height) {
      std::fill_n(out, vw, outside);
      return;
    }
    const std::uint32_t* in = source.Row(static_cast<int>(sy));
    if (runInside && !mirroredX) {
      std::memcpy(out, in + runStart, sizeof(std::uint32_t) * vw);
    } else if (runInside) {
      std::reverse_copy(in + runStart, in + runStart + vw, out);
    } else {
      for (int x = 0; x < vw; ++x) {
        const std::int64_t sx = sameWidth ? (mirroredX ? runStart + (vw - 1 - x) : runStart + x) : columns[x];
        out[x] = (sx < 0 || sx >= source.width) ? outside : in[sx];
      }
    }
  };
  // Writes the clipped part of destination row y from `from` (visible.Left first).
  auto writeRow = [&](int y, const std::uint32_t* from) {
    for (const TRect& c : clip) {
      if (y < c.Top || y >= c.Bottom) continue;
      const int left = std::max(c.Left, visible.Left), right = std::min(c.Right, visible.Right);
      if (left < right)
        std::memcpy(dest.Row(y) + left, from + (left - visible.Left), sizeof(std::uint32_t) * (right - left));
    }
  };

  // Source and destination may overlap, and the source must be read as it
  // was before the transfer. When each destination row takes one source row
  // at a fixed offset and in the same direction, rows are done one at a time
  // in the order that reads every source row before it is overwritten.
  const bool rowsShifted = std::abs(sh) == std::abs(dh) && (dh < 0) == (sh < 0);
  if (rowsShifted) {
    const auto row = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(vw));
    // Copying downwards within one buffer, a row written early would be
    // read later as a source: then go from the bottom up.
    const bool bottomUp = dest.bits == source.bits && rows.front() < visible.Top;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::size_t k = bottomUp ? rows.size() - 1 - i : i;
      sampleRow(rows[k], row.get());
      writeRow(visible.Top + static_cast<int>(k), row.get());
    }
    return;
  }
  // Stretched or flipped rows: the whole sampled source is read first.
  const auto block = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(vw) * rows.size());
  for (std::size_t y = 0; y < rows.size(); ++y) sampleRow(rows[y], block.get() + y * vw);
  for (std::size_t y = 0; y < rows.size(); ++y) writeRow(visible.Top + static_cast<int>(y), block.get() + y * vw);
}

namespace {

std::uint32_t Blend(std::uint32_t over, std::uint32_t under, unsigned alpha) {
  std::uint32_t result = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
    result |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

void DrawImage(PixelBuffer buffer, ClipRects clip, int x, int y, const ImageRows& image) {
  if (image.width <= 0 || image.rows <= 0) return;
  const TRect area{x, y, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + image.width, INT32_MAX)),
                   static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + image.rows, INT32_MAX))};
  for (const TRect& c : clip) {
    const TRect part = Intersection(area, c);
    if (part.IsEmpty()) continue;
    const int count = part.Right - part.Left;
    for (int row = part.Top; row < part.Bottom; ++row) {
      const std::size_t offset =
          static_cast<std::size_t>(row - y) * image.width + static_cast<std::size_t>(part.Left - x);
      std::uint32_t* out = buffer.Row(row) + part.Left;
      const std::uint32_t* in = image.pixels + offset;
      if (!image.alpha) {
        std::memcpy(out, in, sizeof(std::uint32_t) * count);
        continue;
      }
      const std::uint8_t* a = image.alpha + offset;
      for (int i = 0; i < count; ++i) {
        if (a[i] == 255) out[i] = in[i] | 0xFF000000u;
        else if (a[i] != 0) out[i] = Blend(in[i], out[i], a[i]);
      }
    }
  }
}

}  // namespace pixblock::raster
