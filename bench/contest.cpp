#include "bench/contest.h"

#include <chrono>

namespace pixblock::bench {

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Contest::Contest(Run floor, Run subject, double target)
    : floor_(std::move(floor)), subject_(std::move(subject)), target_(target) {}

Contest& Contest::Peer(std::string name, Run run, std::optional<double> vsTarget) {
  peers_.push_back(Entrant{std::move(name), std::move(run), vsTarget});
  return *this;
}

void Contest::Measure(benchmark::State& state) {
  double floorSeconds = 0, subjectSeconds = 0;
  for (Entrant& peer : peers_) peer.seconds = 0;
  for (auto _ : state) {
    floorSeconds += Seconds(floor_);
    const double subject = Seconds(subject_);
    subjectSeconds += subject;
    for (Entrant& peer : peers_) peer.seconds += Seconds(peer.run);
    state.SetIterationTime(subject);
  }
  state.counters["ratio"] = subjectSeconds / floorSeconds;
  state.counters["ratio_target"] = target_;
  state.counters["ms"] = 1e3 * subjectSeconds / static_cast<double>(state.iterations());
  for (const Entrant& peer : peers_) {
    state.counters[peer.name + "_ratio"] = peer.seconds / floorSeconds;
    state.counters["vs_" + peer.name] = subjectSeconds / peer.seconds;
    if (peer.vsTarget) state.counters["vs_" + peer.name + "_target"] = *peer.vsTarget;
  }
}

}  // namespace pixblock::bench
