// One rubber-band move: the old outline erased and the new one drawn with
// the inverting pen, as the mouse-move handler does, for outlines from
// 500 x 300 on the designed 675 x 442 client area to 6000 x 4000 on a
// 7680 x 4320 one. The floor inverts the same pixels of the two outlines
// with plain loops over the buffer's rows (no clip, nothing presented).
// Reported besides the ratio: the pixels presented per move over the pixels
// of the two outlines (target 1.05: only the edges go to the screen) and the
// time of one move in microseconds (target 20 for the 3000 x 2000 outline
// on a 3840 x 2160 surface).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/contest.h"
#include "picture/selection.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/surface.h"

namespace pixblock::bench {

namespace {

constexpr int Anchor = 100;

std::int64_t Area(const TRect& r) { return std::int64_t{r.Right - r.Left} * (r.Bottom - r.Top); }

// The edges a move inverts: those of the outline it erases and of the one it draws.
std::vector<TRect> MoveEdges(const TRect& from, const TRect& to, const TRect& bounds) {
  std::vector<TRect> edges = raster::OutlineEdges(from, bounds);
  for (const TRect& edge : raster::OutlineEdges(to, bounds)) edges.push_back(edge);
  return edges;
}

// A side is one pixel a row, walked down the column; the top and bottom are
// one row each. The corners are copied first: a pixel write could alias
// them, and the loops would read them again after every pixel.
void InvertEdges(const PixelBuffer& buffer, const std::vector<TRect>& edges) {
  const std::ptrdiff_t stride = buffer.stride;
  for (const TRect& edge : edges) {
    const int left = edge.Left, top = edge.Top, width = edge.Right - edge.Left, rows = edge.Bottom - edge.Top;
    std::uint32_t* p = buffer.Row(top) + left;
    if (width == 1) {
      for (int y = 0; y < rows; ++y, p += stride) *p ^= 0x00FFFFFFu;
      continue;
    }
    for (int y = 0; y < rows; ++y, p += stride)
      for (int x = 0; x < width; ++x) p[x] ^= 0x00FFFFFFu;
  }
}

void RubberBandMove(benchmark::State& state) {
  const int surfaceWidth = static_cast<int>(state.range(0)), surfaceHeight = static_cast<int>(state.range(1));
  const int right = Anchor + static_cast<int>(state.range(2)), bottom = Anchor + static_cast<int>(state.range(3));
  std::int64_t presented = 0;
  Surface surface([&presented](const TRect& r) { presented += Area(r); });
  surface.Resize(surfaceWidth, surfaceHeight, clWhite);
  TCanvas canvas(&surface);
  Selection selection = FollowPointer(canvas, StartSelection(canvas, Anchor, Anchor), right, bottom);

  // The pointer steps one pixel out and back: the outline given, then one a
  // pixel larger each way.
  const PixelBuffer buffer = surface.Buffer();
  const TRect small{Anchor, Anchor, right, bottom}, large{Anchor, Anchor, right + 1, bottom + 1};
  const std::array<std::vector<TRect>, 2> floorEdges{MoveEdges(small, large, buffer.Bounds()),
                                                     MoveEdges(large, small, buffer.Bounds())};
  std::int64_t movePixels = 0;
  for (const TRect& edge : floorEdges[0]) movePixels += Area(edge);

  presented = 0;
  int moves = 0, floorMoves = 0;
  auto floor = [&] {
    InvertEdges(buffer, floorEdges[floorMoves++ & 1]);
    benchmark::ClobberMemory();
  };
  auto move = [&] {
    ++moves;
    selection = FollowPointer(canvas, selection, right + (moves & 1), bottom + (moves & 1));
    benchmark::ClobberMemory();
  };
  Contest(floor, move, 1.5).Measure(state);
  state.counters["presented"] = static_cast<double>(presented) / static_cast<double>(movePixels * moves);
  state.counters["presented_target"] = 1.05;
  state.counters["us"] = 1e3 * state.counters["ms"];
  if (surfaceWidth == 3840 && surfaceHeight == 2160) state.counters["us_target"] = 20;
}

}  // namespace

BENCHMARK(RubberBandMove)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply(WithSpread)
    ->Args({675, 442, 500, 300})
    ->Args({1920, 1080, 1500, 900})
    ->Args({3840, 2160, 3000, 2000})
    ->Args({7680, 4320, 6000, 4000});

}  // namespace pixblock::bench
