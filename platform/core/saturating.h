// Saturating arithmetic on 32-bit coordinates, which may come straight from
// the mouse and sit anywhere in 32 bits: sums are taken in 64 bits and
// brought back to the nearest 32-bit value.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pixblock {

constexpr int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

constexpr int SaturatingAdd(int a, std::int64_t b) { return ClampToInt(std::int64_t{a} + b); }

}  // namespace pixblock
