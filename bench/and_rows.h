// The floor of the channel mask: an in-place AND of every pixel of the rows
// with the widest vectors this CPU has (AVX-512, AVX2 or SSE2), aligned
// stores, four registers a turn, written here with intrinsics so that it owes nothing to the
// program's own loops.
#pragma once

#include <cstdint>

namespace pixblock::bench {

// p[i] &= keep for count pixels.
void AndRow(std::uint32_t* p, int count, std::uint32_t keep);
// The vector width AndRow uses, in bits.
int AndRowWidth();

}  // namespace pixblock::bench
