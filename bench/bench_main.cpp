// The benchmark program: one application object on Qt's offscreen platform
// (the form benchmark builds the real main window), then every benchmark,
// reported as Google Benchmark does and, at the end, as a table of ratios.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <string>

#include "bench/load_memory.h"
#include "bench/ratio_table.h"
#include "platform/forms/application.h"

int main(int argc, char** argv) {
  const std::size_t optionLength = std::strlen(pixblock::bench::PeakOfOption);
  if (argc == 3 && std::strncmp(argv[1], pixblock::bench::PeakOfOption, optionLength) == 0)
    return pixblock::bench::RunPeakOf(argv[1] + optionLength, argv[2]);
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
