// The benchmark program: one application object on Qt's offscreen platform
// (the form benchmark builds the real main window), then every benchmark,
// reported as Google Benchmark does and, at the end, as a table of ratios.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include "bench/ratio_table.h"
#include "platform/forms/application.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  TApplication application("pixblock_bench");
  Application->Initialize();
  pixblock::bench::RatioTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return 0;
}
