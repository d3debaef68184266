// Metafile playback, as every paint of a metafile does it: the file played
// at its natural size onto a surface of that size, against a floor that
// plays the same records with one QPainter call a drawing record (aliased,
// a cosmetic pen set once, the records' own window and viewport kept as a
// scale and an offset, records it does not draw costing it nothing) on a
// surface of the same size. Targets: 1.5 x for shapes, 2 x for text.
// (bench/floor_player.h says what the floor does for every other record.)
//   MetafilePlot/N          N segments of a plot (MOVETOEX, LINETO), at
//                           20,000, 200,000 and 2,000,000: ns_per_segment
//                           is the growth figure, even when time is linear
//   MetafilePolylines       20,000 POLYLINE16 of 12 points
//   MetafileTriangles       20,000 POLYGON16 triangles under the null pen
//   MetafileDensePlot       200,000 LINETO across 1,240 pixels (MM_TEXT), each
//                           a hundredth of a pixel or less along, against
//                           the leanest floor: one drawLine a record
//   MetafileMarkers         20,000 POLYGON16 triangles of 12 x 11 pixels
//                           under the null pen (MM_TEXT), against the
//                           leanest floor: one drawPolygon a record
//   MetafileText            4,000 EXTTEXTOUTW runs of 12 characters with advances
//   MetafileCorpusWmf/Emf   the corpus's wmf2svg_fulltest files (skipped without it)
//   MetafilePlotPeakMemory  the growth of the peak resident size while the
//                           2,000,000-segment plot plays, in a fresh process
#include <benchmark/benchmark.h>

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QRegion>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/contest.h"
#include "bench/floor_player.h"
#include "bench/load_memory.h"
#include "bench/metafile_inputs.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

namespace pixblock::bench {

namespace {

constexpr double MiB = 1024.0 * 1024.0;

QImage Surface(const Metafile& file) {
  QImage target(file.width, file.height, QImage::Format_RGB32);
  target.fill(Qt::white);
  return target;
}

void Play(benchmark::State& state, const Metafile& file, double target, bool ownPens = false) {
  QImage floorTarget = Surface(file), subjectTarget = Surface(file);
  const QRegion clip(subjectTarget.rect());
  auto floor = [&] {
    PlayFloor(file, floorTarget, ownPens);
    benchmark::ClobberMemory();
  };
  auto subject = [&] {
    PlayMetafile(file, subjectTarget, QPoint(0, 0), clip);
    benchmark::ClobberMemory();
  };
  Contest(floor, subject, target).Measure(state);
}

// Against the leanest floor (floor_player.h), in the pen and brush the
// file selects.
void PlayLean(benchmark::State& state, const Metafile& file, const QPen& pen, const QBrush& brush) {
  QImage floorTarget = Surface(file), subjectTarget = Surface(file);
  const QRegion clip(subjectTarget.rect());
  auto floor = [&] {
    PlayLeanFloor(file, floorTarget, pen, brush);
    benchmark::ClobberMemory();
  };
  auto subject = [&] {
    PlayMetafile(file, subjectTarget, QPoint(0, 0), clip);
    benchmark::ClobberMemory();
  };
  Contest(floor, subject, 1.5).Measure(state);
}

const Metafile& Cached(const char* name, int size, Bytes (*make)(int)) {
  static std::map<std::pair<std::string, int>, Metafile> files;
  auto [it, added] = files.try_emplace({name, size});
  if (added) it->second = ReadMetafile(make(size));
  return it->second;
}

void MetafilePlot(benchmark::State& state) {
  const int segments = int(state.range(0));
  const Metafile& file = Cached("plot", segments, PlotEmf);
  Play(state, file, 1.5);
  state.counters["ns_per_segment"] = state.counters["ms"] * 1e6 / segments;
}

void MetafilePolylines(benchmark::State& state) {
  Play(state, Cached("polylines", 20000, [](int n) { return PolylineEmf(n, 12); }), 1.5);
}

void MetafileTriangles(benchmark::State& state) { Play(state, Cached("triangles", 20000, TriangleEmf), 1.5); }

void MetafileDensePlot(benchmark::State& state) {
  const QPen pen(QColor(0, 0, 0xA0), 0);  // the file's one-pixel pen, 0xA00000 as a COLORREF
  PlayLean(state, Cached("dense plot", 200000, DensePlotEmf), pen, Qt::NoBrush);
}

void MetafileMarkers(benchmark::State& state) {
  PlayLean(state, Cached("markers", 20000, MarkerEmf), Qt::NoPen, QColor(0xC0, 0x80, 0x20));
}

void MetafileText(benchmark::State& state) {
  Play(state, Cached("text", 4000, [](int n) { return TextEmf(n, 12); }), 2.0);
}

void CorpusFile(benchmark::State& state, const char* relative, bool ownPens = false) {
  const std::filesystem::path path = std::filesystem::path(PIXBLOCK_CORPUS) / relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    state.SkipWithError(("the picture corpus has no " + path.string()).c_str());
    return;
  }
  static std::map<std::string, Metafile> files;
  auto [it, added] = files.try_emplace(relative);
  if (added) it->second = ReadMetafile(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  Play(state, it->second, 2.0, ownPens);
}

void MetafileCorpusWmf(benchmark::State& state) { CorpusFile(state, "wmf/wmf2svg_fulltest.wmf"); }
void MetafileCorpusEmf(benchmark::State& state) { CorpusFile(state, "emf/wmf2svg_fulltest.emf"); }
// The WMF file against a floor that draws with the file's own pens and
// brushes: how much of the figure above is the player's own work.
void MetafileCorpusWmfOwnPens(benchmark::State& state) { CorpusFile(state, "wmf/wmf2svg_fulltest.wmf", true); }

// The peak memory of one playback, in a fresh process (see load_memory.h):
// what playing adds beyond the file, already read, and the target.
void MetafilePlotPeakMemory(benchmark::State& state) {
  double growth = -1, fileBytes = 0;
  for (auto _ : state) {
    std::string text;
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --peak-of=play plot";
    if (FILE* child = popen(command.c_str(), "r")) {
      char chunk[64];
      while (std::fgets(chunk, sizeof chunk, child)) text += chunk;
      if (pclose(child) == 0 && !text.empty()) std::sscanf(text.c_str(), "%lf %lf", &growth, &fileBytes);
    }
  }
  if (growth < 0) {
    state.SkipWithError("the measuring child process failed");
    return;
  }
  constexpr double Allowed = 4 * MiB;
  state.counters["ratio"] = growth / Allowed;
  state.counters["ratio_target"] = 1.0;
  state.counters["play_MB"] = growth / MiB;
  state.counters["file_MB"] = fileBytes / MiB;
}

}  // namespace

// The child side of MetafilePlotPeakMemory: the 2,000,000-segment plot
// read, then played once onto its surface while the peak is watched.
double PlotPlaybackPeakGrowth(double* fileBytes) {
  const Metafile file = ReadMetafile(PlotEmf(2000000));
  *fileBytes = double(file.bytes.size());
  QImage target = Surface(file);
  return PeakGrowth([&] { PlayMetafile(file, target, QPoint(0, 0), QRegion(target.rect())); });
}

BENCHMARK(MetafilePlot)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(2000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);
BENCHMARK(MetafilePolylines)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileTriangles)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileDensePlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileMarkers)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileText)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileCorpusWmf)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileCorpusEmf)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafileCorpusWmfOwnPens)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(MetafilePlotPeakMemory)->Iterations(1);

}  // namespace pixblock::bench
