#include "bench/and_rows.h"

#include <immintrin.h>

#include <cstddef>

namespace pixblock::bench {

namespace {

// The pixels before the first address aligned to `bytes`, at most count.
int Head(const std::uint32_t* p, int count, std::size_t bytes) {
  const std::size_t misaligned = reinterpret_cast<std::uintptr_t>(p) % bytes;
  const int head = misaligned == 0 ? 0 : static_cast<int>((bytes - misaligned) / sizeof(std::uint32_t));
  return head < count ? head : count;
}

void Scalar(std::uint32_t* p, int count, std::uint32_t keep) {
  for (int i = 0; i < count; ++i) p[i] &= keep;
}

[[gnu::target("avx512f")]] void And512(std::uint32_t* p, int count, std::uint32_t keep) {
  const int head = Head(p, count, 64);
  Scalar(p, head, keep);
  const __m512i mask = _mm512_set1_epi32(static_cast<int>(keep));
  int i = head;
  for (; i + 64 <= count; i += 64) {
    auto* at = reinterpret_cast<__m512i*>(p + i);
    const __m512i a = _mm512_load_si512(at), b = _mm512_load_si512(at + 1), c = _mm512_load_si512(at + 2),
                  d = _mm512_load_si512(at + 3);
    _mm512_store_si512(at, _mm512_and_si512(a, mask));
    _mm512_store_si512(at + 1, _mm512_and_si512(b, mask));
    _mm512_store_si512(at + 2, _mm512_and_si512(c, mask));
    _mm512_store_si512(at + 3, _mm512_and_si512(d, mask));
  }
  for (; i + 16 <= count; i += 16) {
    auto* at = reinterpret_cast<__m512i*>(p + i);
    _mm512_store_si512(at, _mm512_and_si512(_mm512_load_si512(at), mask));
  }
  Scalar(p + i, count - i, keep);
}

[[gnu::target("avx2")]] void And256(std::uint32_t* p, int count, std::uint32_t keep) {
  const int head = Head(p, count, 32);
  Scalar(p, head, keep);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(keep));
  int i = head;
  for (; i + 32 <= count; i += 32) {
    auto* at = reinterpret_cast<__m256i*>(p + i);
    const __m256i a = _mm256_load_si256(at), b = _mm256_load_si256(at + 1), c = _mm256_load_si256(at + 2),
                  d = _mm256_load_si256(at + 3);
    _mm256_store_si256(at, _mm256_and_si256(a, mask));
    _mm256_store_si256(at + 1, _mm256_and_si256(b, mask));
    _mm256_store_si256(at + 2, _mm256_and_si256(c, mask));
    _mm256_store_si256(at + 3, _mm256_and_si256(d, mask));
  }
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(p + i);
    _mm256_store_si256(at, _mm256_and_si256(_mm256_load_si256(at), mask));
  }
  Scalar(p + i, count - i, keep);
}

void And128(std::uint32_t* p, int count, std::uint32_t keep) {
  const int head = Head(p, count, 16);
  Scalar(p, head, keep);
  const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
  int i = head;
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(p + i);
    _mm_store_si128(at, _mm_and_si128(_mm_load_si128(at), mask));
  }
  Scalar(p + i, count - i, keep);
}

using Loop = void (*)(std::uint32_t*, int, std::uint32_t);

struct Choice {
  Loop loop;
  int bits;
};

Choice Widest() {
  if (__builtin_cpu_supports("avx512f")) return {And512, 512};
  if (__builtin_cpu_supports("avx2")) return {And256, 256};
  return {And128, 128};
}

const Choice& Chosen() {
  static const Choice choice = Widest();
  return choice;
}

}  // namespace

void AndRow(std::uint32_t* p, int count, std::uint32_t keep) { Chosen().loop(p, count, keep); }

int AndRowWidth() { return Chosen().bits; }

}  // namespace pixblock::bench
