// The two whole-area pixel passes of the picture area, on a surface with
// room around it, for areas from the built-in picture's 284 x 400 to
// 24 megapixels, so that the growth with the area shows:
// "Pick Image Color" (KeepChannels) against an in-place AND of the same rows
// with the same mask and the widest vectors the CPU has (target 1.2 x), and
// "Test" (MirrorPictureArea) against a memcpy of the same bytes (target
// 2.5 x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/and_rows.h"
#include "bench/contest.h"
#include "picture/channel_filter.h"
#include "picture/mirror.h"
#include "picture/picture_display.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"

namespace pixblock::bench {

namespace {

// A surface with the picture area at (10, 10) and a margin of 10 around it.
struct PictureArea {
  PictureArea(int width, int height) : width(width), height(height), surface([](const TRect&) {}), canvas(&surface) {
    surface.Resize(width + 2 * PictureLeft, height + 2 * PictureTop, clBtnFace);
    // Something other than one flat colour, so no pass can shortcut it.
    PixelBuffer buffer = surface.Buffer();
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x) buffer.Row(y)[x] = 0xFF000000u | (x * 2654435761u ^ y);
  }
  std::uint32_t* Row(int y) { return surface.Buffer().Row(PictureTop + y) + PictureLeft; }

  int width, height;
  Surface surface;
  TCanvas canvas;
};

void PickImageColor(benchmark::State& state) {
  PictureArea area(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const TColor mask = ChannelMask(true, false, true);
  // The least the filter can do: read and write every pixel of the area once.
  const std::uint32_t keep = 0xFF000000u | ((mask & 0xFF) << 16) | (mask & 0xFF00) | ((mask >> 16) & 0xFF);
  auto andPass = [&] {
    std::uint32_t* row = area.Row(0);
    const std::ptrdiff_t stride = area.surface.Buffer().stride;
    for (int y = 0; y < area.height; ++y, row += stride) AndRow(row, area.width, keep);
    benchmark::ClobberMemory();
  };
  auto keepChannels = [&] {
    KeepChannels(area.canvas, area.width, area.height, mask);
    benchmark::ClobberMemory();
  };
  Contest(andPass, keepChannels, 1.2).Measure(state);
  state.counters["floor_vector_bits"] = AndRowWidth();
}

void Test(benchmark::State& state) {
  PictureArea area(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(area.width) * area.height);
  const std::size_t rowBytes = sizeof(std::uint32_t) * static_cast<std::size_t>(area.width);
  auto memcpyPass = [&] {
    for (int y = 0; y < area.height; ++y)
      std::memcpy(copy.data() + static_cast<std::size_t>(y) * area.width, area.Row(y), rowBytes);
    benchmark::ClobberMemory();
  };
  auto mirror = [&] {
    MirrorPictureArea(area.canvas, area.width, area.height);
    benchmark::ClobberMemory();
  };
  Contest(memcpyPass, mirror, 2.5).Measure(state);
}

}  // namespace

BENCHMARK(PickImageColor)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread)->Apply(AtPictureSizes);
BENCHMARK(Test)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread)->Apply(AtPictureSizes);

}  // namespace pixblock::bench
