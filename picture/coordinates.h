// Arithmetic on client coordinates, which come straight from the mouse and
// may be anywhere in 32 bits: sums and differences are taken in 64 bits and
// brought back to the nearest 32-bit value.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pixblock {

inline int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace pixblock
