#include "bench/ratio_table.h"

#include <algorithm>
#include <cstdio>

namespace pixblock::bench {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string BaseName(std::string name) {
  const std::string manual = "/manual_time";
  if (EndsWith(name, manual)) name.erase(name.size() - manual.size());
  return name;
}

// "met, 12 % under" or "missed by 30 %": how far the value is from the limit.
std::string Verdict(double value, double target) {
  char text[64];
  if (value <= target) std::snprintf(text, sizeof text, "met, %.0f %% under", 100.0 * (target - value) / target);
  else std::snprintf(text, sizeof text, "**missed** by %.0f %%", 100.0 * (value - target) / target);
  return text;
}

}  // namespace

void RatioTable::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string name = BaseName(run.run_name.str());
    Row& row = rows_[name];
    if (row.median && !median) continue;  // a repetition; the median will replace it
    if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
    row.median = median;
    row.counters.clear();
    for (const auto& [key, counter] : run.counters) row.counters[key] = counter.value;
  }
}

void RatioTable::PrintFigure(const std::string& name, const Row& row) const {
  const auto ms = row.counters.find("ms");
  for (const auto& [key, value] : row.counters) {
    if (key == "ms" || EndsWith(key, "_target")) continue;
    const auto target = row.counters.find(key + "_target");
    const std::string limit = target == row.counters.end() ? "" : "≤ " + std::to_string(target->second).substr(0, 4);
    const std::string verdict = target == row.counters.end() ? "" : Verdict(value, target->second);
    std::printf("| %s | %s | %.3f | %s | %s | %s |\n", name.c_str(), key.c_str(), value, limit.c_str(), verdict.c_str(),
                key == "ratio" && ms != row.counters.end() ? std::to_string(ms->second).substr(0, 7).c_str() : "");
  }
}

void RatioTable::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n| figure | measure | value | target | result | subject ms |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const std::string& name : order_) PrintFigure(name, rows_.at(name));
  std::fflush(stdout);
}

}  // namespace pixblock::bench
