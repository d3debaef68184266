// MulDiv: value * M / D rounded half away from zero, the product taken in
// 64 bits, as the classic scaling of places, sizes and font heights does.
#pragma once

#include <cstdint>

namespace pixblock {

constexpr int MulDiv(int value, int M, int D) {
  const std::int64_t scaled = std::int64_t{value} * M;
  return static_cast<int>((scaled + (scaled >= 0 ? D / 2 : -D / 2)) / D);
}

}  // namespace pixblock
