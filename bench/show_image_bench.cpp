// "Show Image": the stored picture, a JPEG already decoded by its first
// drawing, drawn at (10, 10) onto a surface with a margin of 10 around it,
// for pictures from the built-in one's 284 x 400 to 24 megapixels, against
// a memcpy of the same rows from a decoded copy into the same places of the
// surface (target 1.2 x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/contest.h"
#include "bench/test_pictures.h"
#include "picture/picture_display.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "platform/imaging/picture.h"

namespace pixblock::bench {

namespace {

void ShowImage(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const Bytes& file = width == 284 && height == 400 ? BuiltInJpeg() : ProgressiveJpeg(width, height);
  Surface surface([](const TRect&) {});
  surface.Resize(width + 2 * PictureLeft, height + 2 * PictureTop, clBtnFace);
  TCanvas canvas(&surface);
  TPicture picture;
  picture.LoadFromClassData("TJPEGImage", file);
  DrawStoredPicture(canvas, picture);  // decodes it, as the first paint does
  // The floor's copy is decoded after the picture: of two such buffers, the
  // later one read faster here, and the floor is to have the better of them.
  RasterImage decoded;
  if (DecodeJpeg(file, decoded).error || decoded.width != width || decoded.height != height) {
    state.SkipWithError("the test picture did not decode at its size");
    return;
  }

  const PixelBuffer buffer = surface.Buffer();
  const std::size_t rowBytes = sizeof(std::uint32_t) * static_cast<std::size_t>(width);
  auto copyRows = [&] {
    for (int y = 0; y < height; ++y)
      std::memcpy(buffer.Row(PictureTop + y) + PictureLeft,
                  decoded.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), rowBytes);
    benchmark::ClobberMemory();
  };
  auto show = [&] {
    DrawStoredPicture(canvas, picture);
    benchmark::ClobberMemory();
  };
  Contest(copyRows, show, 1.2).Measure(state);
}

}  // namespace

BENCHMARK(ShowImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread)->Apply(AtPictureSizes);

}  // namespace pixblock::bench
