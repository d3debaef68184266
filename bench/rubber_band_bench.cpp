// One rubber-band move for a 3000 x 2000 selection: the old outline erased
// and the new one drawn with the inverting pen, as the mouse-move handler
// does. Reported: the pixels presented per move over the pixels of the two
// outlines (target 1.05: only the edges go to the screen) and the time of
// one move in microseconds (target 20).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/contest.h"
#include "picture/selection.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/surface.h"

namespace pixblock::bench {

namespace {

std::int64_t Area(const TRect& r) { return std::int64_t{r.Right - r.Left} * (r.Bottom - r.Top); }

std::int64_t OutlinePixels(const TRect& r, const TRect& bounds) {
  std::int64_t pixels = 0;
  for (const TRect& edge : raster::OutlineEdges(r, bounds)) pixels += Area(edge);
  return pixels;
}

void RubberBandMove(benchmark::State& state) {
  std::int64_t presented = 0;
  Surface surface([&presented](const TRect& r) { presented += Area(r); });
  surface.Resize(3840, 2160, clWhite);
  TCanvas canvas(&surface);
  Selection selection = FollowPointer(canvas, StartSelection(canvas, 100, 100), 3100, 2100);

  presented = 0;
  std::int64_t outlines = 0;
  double seconds = 0;
  int step = 0;
  for (auto _ : state) {
    // The pointer steps one pixel out and back: a 3000 x 2000 selection, then 3001 x 2001.
    const int x = 3100 + (step & 1), y = 2100 + (step & 1);
    ++step;
    outlines += OutlinePixels(TRect{selection.StartX, selection.StartY, selection.EndX, selection.EndY},
                              surface.Buffer().Bounds()) +
                OutlinePixels(TRect{selection.StartX, selection.StartY, x, y}, surface.Buffer().Bounds());
    const auto start = std::chrono::steady_clock::now();
    selection = FollowPointer(canvas, selection, x, y);
    const double move = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds += move;
    state.SetIterationTime(move);
  }
  state.counters["ratio"] = static_cast<double>(presented) / static_cast<double>(outlines);
  state.counters["ratio_target"] = 1.05;
  state.counters["us"] = 1e6 * seconds / static_cast<double>(state.iterations());
  state.counters["us_target"] = 20;
}

}  // namespace

BENCHMARK(RubberBandMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

}  // namespace pixblock::bench
