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

const std::map<std::string, double>* Find(const std::map<std::string, std::map<std::string, double>>& row,
                                          const std::string& statistic) {
  const auto found = row.find(statistic);
  return found == row.end() ? nullptr : &found->second;
}

double At(const std::map<std::string, double>& counters, const std::string& key) {
  const auto found = counters.find(key);
  return found == counters.end() ? 0 : found->second;
}

}  // namespace

void RatioTable::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const std::string name = BaseName(run.run_name.str());
    const std::string statistic = run.run_type == Run::RT_Aggregate ? run.aggregate_name : "";
    if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
    auto& counters = rows_[name][statistic];
    counters.clear();  // a later repetition replaces an earlier single run
    for (const auto& [key, counter] : run.counters) counters[key] = counter.value;
  }
}

void RatioTable::PrintFigure(const std::string& name, const Row& row) const {
  const auto* median = Find(row, "median");
  const auto* value = median ? median : Find(row, "");
  if (!value) return;
  const auto* q1 = Find(row, "q1");
  const auto* q3 = Find(row, "q3");
  const auto* least = Find(row, "min");
  for (const auto& [key, number] : *value) {
    if (key == "ms" || EndsWith(key, "_target")) continue;
    char spread[96] = "";
    if (median && q1 && q3 && least)
      std::snprintf(spread, sizeof spread, "%.3f–%.3f, min %.3f", At(*q1, key), At(*q3, key), At(*least, key));
    const auto target = value->find(key + "_target");
    const std::string limit = target == value->end() ? "" : "≤ " + std::to_string(target->second).substr(0, 4);
    const std::string verdict = target == value->end() ? "" : Verdict(number, target->second);
    const auto ms = value->find("ms");
    std::printf("| %s | %s | %.3f | %s | %s | %s | %s |\n", name.c_str(), key.c_str(), number, spread, limit.c_str(),
                verdict.c_str(),
                key == "ratio" && ms != value->end() ? std::to_string(ms->second).substr(0, 7).c_str() : "");
  }
}

void RatioTable::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n| figure | measure | median | quartiles, minimum | target | result | subject ms |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const std::string& name : order_) PrintFigure(name, rows_.at(name));
  std::fflush(stdout);
}

}  // namespace pixblock::bench
