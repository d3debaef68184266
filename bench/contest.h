// Times a hot path against its floor, and its peers against the same floor,
// taking turns within each iteration so that a busy machine slows them all
// alike; who goes first changes from one iteration (and repetition) to the
// next, so no side always finds the caches as the other left them. What is
// reported are ratios, as counters of the benchmark:
//   ratio          the subject's time over the floor's (with ratio_target);
//   <peer>_ratio   a peer's time over the floor's;
//   vs_<peer>      the subject's time over the peer's (with a target if given);
//   ms             the subject's time per iteration.
// The benchmark's own time is the subject's (manual time). Registered with
// WithSpread, each repetition's counters also give their minimum and
// quartiles, which the ratio table prints beside the median.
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
  double target_;
  // The floor, the subject, then the peers.
  std::vector<Entrant> entrants_;
};

// The wall time of one call, in seconds.
double Seconds(const std::function<void()>& run);

// Adds the minimum and the quartiles to the statistics over repetitions.
void WithSpread(benchmark::internal::Benchmark* benchmark);

// The picture sizes of the growth figures, as (width, height) arguments: the
// built-in picture's, 1920 x 1080, 3840 x 2160 and 24 megapixels.
void AtPictureSizes(benchmark::internal::Benchmark* benchmark);

}  // namespace pixblock::bench
