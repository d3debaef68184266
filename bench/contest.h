// Times a hot path against its floor, and its peers against the same floor,
// taking turns within each iteration so that a busy machine slows them all
// alike. What is reported are ratios, as counters of the benchmark:
//   ratio          the subject's time over the floor's (with ratio_target);
//   <peer>_ratio   a peer's time over the floor's;
//   vs_<peer>      the subject's time over the peer's (with a target if given);
//   ms             the subject's time per iteration.
// The benchmark's own time is the subject's (manual time).
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pixblock::bench {

class Contest {
 public:
  using Run = std::function<void()>;

  Contest(Run floor, Run subject, double target);
  // A peer; vsTarget, when given, is the most the subject may take of its time.
  Contest& Peer(std::string name, Run run, std::optional<double> vsTarget = std::nullopt);
  void Measure(benchmark::State& state);

 private:
  struct Entrant {
    std::string name;
    Run run;
    std::optional<double> vsTarget;
    double seconds = 0;
  };
  Run floor_, subject_;
  double target_;
  std::vector<Entrant> peers_;
};

// The wall time of one call, in seconds.
double Seconds(const std::function<void()>& run);

}  // namespace pixblock::bench
