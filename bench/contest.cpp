#include "bench/contest.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench/test_pictures.h"

namespace pixblock::bench {

namespace {

// Shared by every contest of the process, so that a benchmark run for one
// iteration a repetition still changes its order between repetitions.
unsigned nextTurn = 0;

// The q-quantile, interpolating between the two nearest values.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const std::size_t below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

}  // namespace

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Contest::Contest(Run floor, Run subject, double target) : target_(target) {
  entrants_.push_back(Entrant{"floor", std::move(floor), std::nullopt});
  entrants_.push_back(Entrant{"subject", std::move(subject), std::nullopt});
}

Contest& Contest::Peer(std::string name, Run run, std::optional<double> vsTarget) {
  entrants_.push_back(Entrant{std::move(name), std::move(run), vsTarget});
  return *this;
}

void Contest::Measure(benchmark::State& state) {
  for (Entrant& entrant : entrants_) entrant.seconds = 0;
  const std::size_t count = entrants_.size();
  for (auto _ : state) {
    // Each turn starts one entrant later, and every other turn goes round
    // the other way, so each entrant follows each of the others in turn.
    const unsigned turn = nextTurn++;
    const std::size_t first = turn % count;
    const bool backwards = (turn / count) % 2 == 1;
    double subject = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = backwards ? (first + count - k) % count : (first + k) % count;
      const double seconds = Seconds(entrants_[i].run);
      entrants_[i].seconds += seconds;
      if (i == 1) subject = seconds;
    }
    state.SetIterationTime(subject);
  }
  const double floorSeconds = entrants_[0].seconds, subjectSeconds = entrants_[1].seconds;
  state.counters["ratio"] = subjectSeconds / floorSeconds;
  state.counters["ratio_target"] = target_;
  state.counters["ms"] = 1e3 * subjectSeconds / static_cast<double>(state.iterations());
  for (std::size_t i = 2; i < count; ++i) {
    const Entrant& peer = entrants_[i];
    state.counters[peer.name + "_ratio"] = peer.seconds / floorSeconds;
    state.counters["vs_" + peer.name] = subjectSeconds / peer.seconds;
    if (peer.vsTarget) state.counters["vs_" + peer.name + "_target"] = *peer.vsTarget;
  }
}

void WithSpread(benchmark::internal::Benchmark* benchmark) {
  benchmark->ComputeStatistics("min", [](const std::vector<double>& v) { return Quantile(v, 0); });
  benchmark->ComputeStatistics("q1", [](const std::vector<double>& v) { return Quantile(v, 0.25); });
  benchmark->ComputeStatistics("q3", [](const std::vector<double>& v) { return Quantile(v, 0.75); });
}

void AtPictureSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({284, 400})->Args({1920, 1080})->Args({3840, 2160})->Args({LargeWidth, LargeHeight});
}

}  // namespace pixblock::bench
