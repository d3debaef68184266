// BMP decode of 24- and 8-bit files of 24 megapixels, and of 24-bit files
// from the built-in picture's size up, for the growth: DecodeBmp against
// writing every pixel of a new buffer allocated as ours is (the least any
// decoder returning a new picture does: each pixel written once, its pages
// touched once), with Qt's BMP reader as the peer. Targets: 2 x that write,
// and faster than Qt. Qt keeps an 8-bit file as an indexed image, one byte
// a pixel, and expands it on every draw;
// the second peer, Qt's reader followed by the conversion to the window's
// 32-bit form, ends where our decoder does. The "Touched" figures run the
// same contest with every side writing into memory already touched (see
// reused_heap.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <optional>

#include "bench/contest.h"
#include "bench/reused_heap.h"
#include "bench/test_pictures.h"
#include "platform/imaging/bmp/bmp_decoder.h"

namespace pixblock::bench {

namespace {

void Measure(benchmark::State& state, const Bytes& file, bool touched) {
  const RasterImage decoded = DecodeBmp(file);
  // Every pixel of a new picture written once, with plain stores as a
  // decoder's: a copy of the decoded pixels read 4 bytes a pixel, more than
  // a 24-bit file's 3, and the decoder beat it.
  auto write = [&] {
    const auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(decoded.pixels.size());
    std::fill_n(pixels.get(), decoded.pixels.size(), 0xFF000000u);
    benchmark::DoNotOptimize(pixels.get());
  };
  auto ours = [&] {
    RasterImage image = DecodeBmp(file);
    benchmark::DoNotOptimize(image.pixels.data());
  };
  auto qt = [&] {
    QImage image;
    if (!image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP")) std::abort();
    benchmark::DoNotOptimize(image.constBits());
  };
  auto qtRgb32 = [&] {
    QImage image;
    if (!image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP")) std::abort();
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(image.constBits());
  };
  std::optional<FreshHeap> fresh;
  std::optional<ReusedHeap> heap;
  if (!touched) fresh.emplace();
  if (touched) {
    heap.emplace();
    // One turn each, so the heap holds as much as any side needs at once.
    write();
    ours();
    qtRgb32();
  }
  Contest(write, ours, 2.0).Peer("qt", qt, 1.0).Peer("qt_rgb32", qtRgb32, 1.0).Measure(state);
}

const Bytes& Sized(const benchmark::State& state) {
  return Bmp24(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void BmpDecode24Bit(benchmark::State& state) { Measure(state, Sized(state), false); }
void BmpDecode8Bit(benchmark::State& state) { Measure(state, LargeBmp8(), false); }
void BmpDecode24BitTouched(benchmark::State& state) { Measure(state, Sized(state), true); }
void BmpDecode8BitTouched(benchmark::State& state) { Measure(state, LargeBmp8(), true); }

}  // namespace

#define PIXBLOCK_BMP_FIGURE(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread)
// The smaller the file, the more turns, so that each repetition lasts long
// enough to mean something.
#define PIXBLOCK_BMP_SIZES(name)                                 \
  PIXBLOCK_BMP_FIGURE(name)->Args({284, 400})->Iterations(200);  \
  PIXBLOCK_BMP_FIGURE(name)->Args({1920, 1080})->Iterations(20); \
  PIXBLOCK_BMP_FIGURE(name)->Args({3840, 2160})->Iterations(6);  \
  PIXBLOCK_BMP_FIGURE(name)->Args({LargeWidth, LargeHeight})->Iterations(3)
PIXBLOCK_BMP_SIZES(BmpDecode24Bit);
PIXBLOCK_BMP_FIGURE(BmpDecode8Bit)->Iterations(3);
PIXBLOCK_BMP_SIZES(BmpDecode24BitTouched);
PIXBLOCK_BMP_FIGURE(BmpDecode8BitTouched)->Iterations(3);

}  // namespace pixblock::bench
