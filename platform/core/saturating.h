// Saturating arithmetic on coordinates that may come straight from the mouse
// or a file and sit anywhere in their type: sums are taken in 64 bits and
// brought back to the nearest value that later int arithmetic can take.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pixblock {

constexpr int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

constexpr int SaturatingAdd(int a, std::int64_t b) { return ClampToInt(std::int64_t{a} + b); }

// Within [-limit, limit], for a limit that leaves room for sums and
// differences of such values in int.
constexpr int ClampToMagnitude(std::int64_t value, std::int64_t limit) {
  return static_cast<int>(std::clamp(value, -limit, limit));
}

// The same for a mapped coordinate; a value that is not finite becomes 0.
inline double ClampToMagnitude(double value, double limit) {
  return std::isfinite(value) ? std::clamp(value, -limit, limit) : 0;
}

}  // namespace pixblock
