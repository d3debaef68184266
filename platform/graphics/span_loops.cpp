#include "platform/graphics/span_loops.h"

// Not with clang: clang 14, which builds the fuzz targets, knows no x86-64
// level names in __builtin_cpu_supports, and those need only the baseline.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define PIXBLOCK_X86_LEVELS 1
#endif

namespace pixblock::raster {

namespace {

// The loops themselves, inlined into one function per level so that each
// copy is vectorised with that level's widest registers. Each row is taken
// up to the first address aligned to the vector width one pixel at a time,
// then in aligned vectors: rows that start off that boundary would otherwise
// split every other vector across two cache lines.
template <std::size_t VectorBytes, class Pixel>
[[gnu::always_inline]] inline void ForEachRow(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows,
                                              Pixel pixel) {
  for (int y = 0; y < rows; ++y, p += stride) {
    const std::size_t misaligned = reinterpret_cast<std::uintptr_t>(p) % VectorBytes;
    int head = misaligned == 0 ? 0 : static_cast<int>((VectorBytes - misaligned) / sizeof(std::uint32_t));
    if (head > count) head = count;
    for (int i = 0; i < head; ++i) pixel(p[i]);
    auto* aligned = static_cast<std::uint32_t*>(__builtin_assume_aligned(p + head, VectorBytes));
    const int rest = count - head;
    for (int i = 0; i < rest; ++i) pixel(aligned[i]);
  }
}

template <std::size_t VectorBytes>
[[gnu::always_inline]] inline void InvertLoop(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows) {
  ForEachRow<VectorBytes>(p, stride, count, rows, [](std::uint32_t& pixel) { pixel ^= 0x00FFFFFFu; });
}

template <std::size_t VectorBytes>
[[gnu::always_inline]] inline void AndLoop(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows,
                                           std::uint32_t keep) {
  ForEachRow<VectorBytes>(p, stride, count, rows, [keep](std::uint32_t& pixel) { pixel &= keep; });
}

struct Loops {
  void (*invert)(std::uint32_t*, std::ptrdiff_t, int, int);
  void (*keep)(std::uint32_t*, std::ptrdiff_t, int, int, std::uint32_t);
};

void InvertBaseline(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows) {
  InvertLoop<16>(p, stride, count, rows);
}
void AndBaseline(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows, std::uint32_t keep) {
  AndLoop<16>(p, stride, count, rows, keep);
}

#ifdef PIXBLOCK_X86_LEVELS
[[gnu::target("arch=x86-64-v3")]] void InvertV3(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows) {
  InvertLoop<32>(p, stride, count, rows);
}
[[gnu::target("arch=x86-64-v3")]] void AndV3(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows,
                                             std::uint32_t keep) {
  AndLoop<32>(p, stride, count, rows, keep);
}
[[gnu::target("arch=x86-64-v4")]] void InvertV4(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows) {
  InvertLoop<64>(p, stride, count, rows);
}
[[gnu::target("arch=x86-64-v4")]] void AndV4(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows,
                                             std::uint32_t keep) {
  AndLoop<64>(p, stride, count, rows, keep);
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
// A block of rows is one call through this table, so the choice costs
// nothing per pixel or per row.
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

void InvertRows(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows) {
  Chosen().invert(p, stride, count, rows);
}
void AndRows(std::uint32_t* p, std::ptrdiff_t stride, int count, int rows, std::uint32_t keep) {
  Chosen().keep(p, stride, count, rows, keep);
}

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
