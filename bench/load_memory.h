// The child side of the peak-memory benchmark: the program started again as
// "pixblock_bench --peak-of=load|bare PATH" measures one load of PATH in a
// process of its own and prints the growth of its peak resident size.
#pragma once

#include <string>

namespace pixblock::bench {

inline constexpr const char* PeakOfOption = "--peak-of=";

int RunPeakOf(const std::string& what, const char* path);

}  // namespace pixblock::bench
