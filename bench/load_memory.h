// The child side of the peak-memory benchmarks: the program started again as
// "pixblock_bench --peak-of=load|bare|play PATH" measures one load of PATH
// (or one playback) in a process of its own and prints the growth of its
// peak resident size.
#pragma once

#include <functional>
#include <string>

namespace pixblock::bench {

inline constexpr const char* PeakOfOption = "--peak-of=";

int RunPeakOf(const std::string& what, const char* path);

// The growth of the peak resident size while run runs, in bytes.
double PeakGrowth(const std::function<void()>& run);

// "--peak-of=play plot": the growth while the 2,000,000-segment plot plays
// (metafile_play_bench.cpp), with the file's size.
double PlotPlaybackPeakGrowth(double* fileBytes);

}  // namespace pixblock::bench
