// A reporter that shows Google Benchmark's usual console output, then, at the
// end, one Markdown table of every ratio the benchmarks reported (see
// contest.h): the median over repetitions where there were several, with the
// quartiles and the minimum beside it, the target and whether the median
// met it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace pixblock::bench {

class RatioTable : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // Counters by statistic: "" for a single run, else "median", "q1", ...
  using Row = std::map<std::string, std::map<std::string, double>>;
  void PrintFigure(const std::string& name, const Row& row) const;
  // Benchmark names in the order they first ran.
  std::vector<std::string> order_;
  std::map<std::string, Row> rows_;
};

}  // namespace pixblock::bench
