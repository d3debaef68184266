// The whole-row pixel loops of the raster operations (inverting, masking),
// a block of rows a call.
// On x86-64 each is built for every instruction-set level and the widest
// level the CPU has is used; elsewhere there is one build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pixblock::raster {

// x86-64 levels: the baseline (SSE2), v3 (AVX2) and v4 (AVX-512).
enum class CpuLevel { Baseline, V3, V4 };

// Whether this CPU runs the loops built for `level`. The baseline always
// does; v3 and v4 only on x86-64 CPUs (and systems) that have them.
bool CpuHas(CpuLevel level);
const char* CpuLevelName(CpuLevel level);

// Both work on `rows` rows of count pixels each, the first at p and each
// next one `stride` pixels further on.
// p[i] ^= 0x00FFFFFF (each channel c becomes 255 - c).
void InvertRows(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows);
// p[i] &= keep.
void AndRows(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows, std::uint32_t keep);

// For tests only: the program never calls it. Runs the loops built for
// `level` from now on, so that one machine can check every build; the CPU
// must have it: false, and nothing changes, when it does not. nullopt
// returns to the widest level the CPU has.
bool ForceCpuLevelForTesting(std::optional<CpuLevel> level);

}  // namespace pixblock::raster
