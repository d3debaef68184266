// JPEG decode of the built-in picture and of progressive files of 2, 8 and
// 24 megapixels: DecodeJpeg against a bare libjpeg loop with the same options
// (floating-point transform, block smoothing, fancy upsampling, BGRA rows
// straight into one new buffer, allocated as ours is); Qt's JPEG reader and
// stb_image on the same bytes as peers. Target: 1.05 x the bare loop. The
// "Touched" figure runs the same contest with every side writing into memory
// already touched (see reused_heap.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include <stb_image.h>

#include "bench/contest.h"
#include "bench/reused_heap.h"
#include "bench/test_pictures.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"

namespace pixblock::bench {

namespace {

void OurDecode(const Bytes& file) {
  RasterImage image;
  const JpegDecodeResult result = DecodeJpeg(file, image);
  if (result.error || result.rowsDecoded != image.height) std::abort();
  benchmark::DoNotOptimize(image.pixels.data());
}

void QtDecode(const Bytes& file) {
  QImage image;
  if (!image.loadFromData(file.data(), static_cast<int>(file.size()), "JPG")) std::abort();
  benchmark::DoNotOptimize(image.constBits());
}

void StbDecode(const Bytes& file) {
  int width = 0, height = 0, components = 0;
  stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &components, 4);
  if (!pixels) std::abort();
  benchmark::DoNotOptimize(pixels);
  stbi_image_free(pixels);
}

void Race(benchmark::State& state, const Bytes& file) {
  Contest([&] { BareLibjpegDecode(file); }, [&] { OurDecode(file); }, 1.05)
      .Peer("qt", [&] { QtDecode(file); })
      .Peer("stb", [&] { StbDecode(file); })
      .Measure(state);
}

void Measure(benchmark::State& state, const Bytes& file) {
  FreshHeap heap;
  Race(state, file);
}

void MeasureTouched(benchmark::State& state, const Bytes& file) {
  ReusedHeap heap;
  // One turn each, so the heap holds as much as any side needs at once.
  BareLibjpegDecode(file);
  OurDecode(file);
  QtDecode(file);
  StbDecode(file);
  Race(state, file);
}

const Bytes& Sized(const benchmark::State& state) {
  return ProgressiveJpeg(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void JpegDecodeBuiltIn(benchmark::State& state) { Measure(state, BuiltInJpeg()); }
void JpegDecodeProgressive(benchmark::State& state) { Measure(state, Sized(state)); }
void JpegDecodeProgressiveTouched(benchmark::State& state) { MeasureTouched(state, Sized(state)); }

}  // namespace

#define PIXBLOCK_JPEG_FIGURE(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread)
PIXBLOCK_JPEG_FIGURE(JpegDecodeBuiltIn);
// Fewer turns for the larger files, which take up to half a second a turn.
PIXBLOCK_JPEG_FIGURE(JpegDecodeProgressive)->Args({1920, 1080})->Iterations(5);
PIXBLOCK_JPEG_FIGURE(JpegDecodeProgressive)->Args({3840, 2160})->Iterations(2);
PIXBLOCK_JPEG_FIGURE(JpegDecodeProgressive)->Args({LargeWidth, LargeHeight})->Iterations(1);
PIXBLOCK_JPEG_FIGURE(JpegDecodeProgressiveTouched)->Args({1920, 1080})->Iterations(5);
PIXBLOCK_JPEG_FIGURE(JpegDecodeProgressiveTouched)->Args({3840, 2160})->Iterations(2);
PIXBLOCK_JPEG_FIGURE(JpegDecodeProgressiveTouched)->Args({LargeWidth, LargeHeight})->Iterations(1);

}  // namespace pixblock::bench
