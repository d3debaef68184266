// Peak memory of loading a 24-megapixel JPEG as File > Load does: the file
// read into a TJPEGImage, then its first drawing on the window, which
// decodes it. Measured as the growth of the peak resident size (reset
// through /proc/self/clear_refs) of a freshly started copy of this program,
// so no memory freed by earlier benchmarks is reused unseen, and compared
// with the pixels' 4 bytes each plus the file's size. Target: 1.1 x that
// plus 16 MB, reported as ratio = peak / (1.1 x floor + 16 MB). For
// reference, bare_MB is the peak of a bare libjpeg decode of the same file
// into one buffer, measured the same way.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/load_memory.h"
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

// Runs this program again as "--peak-of=WHAT PATH" and reads the growth it
// prints; negative if the child failed.
double PeakGrowthInFreshProcess(const char* what, const std::string& path) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return -1;
  }
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string option = std::string(PeakOfOption) + what;
    execl("/proc/self/exe", "pixblock_bench", option.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char chunk[64];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1;
  return std::stod(text);
}

void Measure(benchmark::State& state, const Bytes& file, const std::string& name) {
  const std::string path = WriteTemporary(name, file);
  double peak = 0, bare = 0;
  for (auto _ : state) {
    peak = PeakGrowthInFreshProcess("load", path);
    bare = PeakGrowthInFreshProcess("bare", path);
  }
  std::remove(path.c_str());
  if (peak < 0 || bare < 0) {
    state.SkipWithError("the measuring child process failed");
    return;
  }
  const double floor = 4.0 * LargeWidth * LargeHeight + static_cast<double>(file.size());
  state.counters["ratio"] = peak / (1.1 * floor + 16 * MiB);
  state.counters["ratio_target"] = 1.0;
  state.counters["peak_MB"] = peak / MiB;
  state.counters["floor_MB"] = floor / MiB;
  state.counters["bare_MB"] = bare / MiB;
}

void JpegLoadPeakMemoryProgressive(benchmark::State& state) {
  Measure(state, LargeProgressiveJpeg(), "pixblock_bench_progressive.jpg");
}
void JpegLoadPeakMemoryBaseline(benchmark::State& state) {
  Measure(state, LargeBaselineJpeg(), "pixblock_bench_baseline.jpg");
}

}  // namespace

double PeakGrowth(const std::function<void()>& run) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the current size
  const double before = StatusBytes("VmRSS");
  run();
  return StatusBytes("VmHWM") - before;
}

int RunPeakOf(const std::string& what, const char* path) {
  std::ifstream in(path, std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  double growth = 0;
  if (what == "load") {
    Surface surface([](const TRect&) {});
    surface.Resize(675, 442, clBtnFace);  // the designed client area
    TCanvas canvas(&surface);
    growth = PeakGrowth([&] {
      TPicture picture;
      picture.LoadFromFile(path);
      DrawStoredPicture(canvas, picture);
    });
  } else if (what == "play") {
    double fileBytes = 0;
    growth = PlotPlaybackPeakGrowth(&fileBytes);
    std::printf("%.0f %.0f\n", growth, fileBytes);
    return 0;
  } else if (what == "bare") {
    growth = PeakGrowth([&] { BareLibjpegDecode(file); });
  } else {
    return 2;
  }
  std::printf("%.0f\n", growth);
  return 0;
}

BENCHMARK(JpegLoadPeakMemoryProgressive)->Iterations(1);
BENCHMARK(JpegLoadPeakMemoryBaseline)->Iterations(1);

}  // namespace pixblock::bench
