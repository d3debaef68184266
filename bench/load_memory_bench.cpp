// Peak memory of loading a 24-megapixel JPEG as File > Load does: the file
// read into a TJPEGImage, then its first drawing on the window, which
// decodes it. Measured as the growth of the process's peak resident size
// (reset through /proc/self/clear_refs) and compared with the pixels' 4 bytes
// each plus the file's size. Target: 1.1 x that plus 16 MB, reported as
// ratio = peak / (1.1 x floor + 16 MB). For reference, bare_MB is the peak of
// a bare libjpeg decode of the same file into one buffer.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>


#include "bench/test_pictures.h"
#include "picture/picture_display.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/picture.h"

namespace pixblock::bench {

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// One field of /proc/self/status, in bytes.
double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return 1024.0 * std::stod(line.substr(field.size() + 1));
  return 0;
}

// The peak resident growth while run runs.
double PeakGrowth(const std::function<void()>& run) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the current size
  const double before = StatusBytes("VmRSS");
  run();
  return StatusBytes("VmHWM") - before;
}

void Measure(benchmark::State& state, const Bytes& file, const std::string& name) {
  const std::string path = WriteTemporary(name, file);
  Surface surface([](const TRect&) {});
  surface.Resize(675, 442, clBtnFace);  // the designed client area
  TCanvas canvas(&surface);
  double peak = 0, bare = 0;
  for (auto _ : state) {
    peak = PeakGrowth([&] {
      TPicture picture;
      picture.LoadFromFile(path);
      DrawStoredPicture(canvas, picture);
    });
    bare = PeakGrowth([&] { BareLibjpegDecode(file); });
  }
  const double floor = 4.0 * LargeWidth * LargeHeight + static_cast<double>(file.size());
  state.counters["ratio"] = peak / (1.1 * floor + 16 * MiB);
  state.counters["ratio_target"] = 1.0;
  state.counters["peak_MB"] = peak / MiB;
  state.counters["floor_MB"] = floor / MiB;
  state.counters["bare_MB"] = bare / MiB;
  std::remove(path.c_str());
}

void JpegLoadPeakMemoryProgressive(benchmark::State& state) {
  Measure(state, LargeProgressiveJpeg(), "pixblock_bench_progressive.jpg");
}
void JpegLoadPeakMemoryBaseline(benchmark::State& state) {
  Measure(state, LargeBaselineJpeg(), "pixblock_bench_baseline.jpg");
}

}  // namespace

BENCHMARK(JpegLoadPeakMemoryProgressive)->Iterations(1);
BENCHMARK(JpegLoadPeakMemoryBaseline)->Iterations(1);

}  // namespace pixblock::bench
