#include "platform/graphics/span_loops.h"

// Not with clang: clang 14, which builds the fuzz targets, knows no x86-64
// level names in __builtin_cpu_supports, and those need only the baseline.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define PIXBLOCK_X86_LEVELS 1
#endif

namespace pixblock::raster {

namespace {

// The loops themselves, inlined into one function per level so that each
// copy is vectorised with that level's widest registers.
[[gnu::always_inline]] inline void InvertLoop(std::uint32_t* p, int count) {
  for (int i = 0; i < count; ++i) p[i] ^= 0x00FFFFFFu;
}

[[gnu::always_inline]] inline void AndLoop(std::uint32_t* p, int count, std::uint32_t keep) {
  for (int i = 0; i < count; ++i) p[i] &= keep;
}

struct Loops {
  void (*invert)(std::uint32_t*, int);
  void (*keep)(std::uint32_t*, int, std::uint32_t);
};

void InvertBaseline(std::uint32_t* p, int count) { InvertLoop(p, count); }
void AndBaseline(std::uint32_t* p, int count, std::uint32_t keep) { AndLoop(p, count, keep); }

#ifdef PIXBLOCK_X86_LEVELS
[[gnu::target("arch=x86-64-v3")]] void InvertV3(std::uint32_t* p, int count) { InvertLoop(p, count); }
[[gnu::target("arch=x86-64-v3")]] void AndV3(std::uint32_t* p, int count, std::uint32_t keep) {
  AndLoop(p, count, keep);
}
[[gnu::target("arch=x86-64-v4")]] void InvertV4(std::uint32_t* p, int count) { InvertLoop(p, count); }
[[gnu::target("arch=x86-64-v4")]] void AndV4(std::uint32_t* p, int count, std::uint32_t keep) {
  AndLoop(p, count, keep);
}

// Indexed by CpuLevel.
constexpr Loops kBuilds[] = {{InvertBaseline, AndBaseline}, {InvertV3, AndV3}, {InvertV4, AndV4}};
#else
constexpr Loops kBuilds[] = {{InvertBaseline, AndBaseline}};
#endif

CpuLevel WidestLevel() {
  if (CpuHas(CpuLevel::V4)) return CpuLevel::V4;
  if (CpuHas(CpuLevel::V3)) return CpuLevel::V3;
  return CpuLevel::Baseline;
}

const Loops* forced = nullptr;

// The loops run at memory speed only with the widest vectors the CPU has.
// A row is one call through this table, so the choice costs nothing per
// pixel.
const Loops& Chosen() {
  static const Loops& widest = kBuilds[static_cast<int>(WidestLevel())];
  return forced ? *forced : widest;
}

}  // namespace

bool CpuHas(CpuLevel level) {
#ifdef PIXBLOCK_X86_LEVELS
  // GCC's check covers the operating system's support for the wide
  // registers as well as the instructions.
  switch (level) {
    case CpuLevel::Baseline: return true;
    case CpuLevel::V3: return __builtin_cpu_supports("x86-64-v3");
    case CpuLevel::V4: return __builtin_cpu_supports("x86-64-v4");
  }
  return false;
#else
  return level == CpuLevel::Baseline;
#endif
}

const char* CpuLevelName(CpuLevel level) {
  switch (level) {
    case CpuLevel::Baseline: return "baseline";
    case CpuLevel::V3: return "x86-64-v3";
    case CpuLevel::V4: return "x86-64-v4";
  }
  return "?";
}

void InvertSpan(std::uint32_t* p, int count) { Chosen().invert(p, count); }
void AndSpan(std::uint32_t* p, int count, std::uint32_t keep) { Chosen().keep(p, count, keep); }

bool ForceCpuLevelForTesting(std::optional<CpuLevel> level) {
  if (!level) {
    forced = nullptr;
    return true;
  }
  if (!CpuHas(*level)) return false;
  forced = &kBuilds[static_cast<int>(*level)];
  return true;
}

}  // namespace pixblock::raster
