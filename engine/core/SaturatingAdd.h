#pragma once
// Sums of counts and amounts that stop at the ends of the int range instead of wrapping.
#include <algorithm>
#include <limits>

namespace engine {

/// value + amount, held to the int range. Any int, or the difference of two ints, is a valid
/// amount; larger ones are held to the range's width first, so the sum itself cannot overflow.
inline int saturatingAdd(int value, long long amount) {
  constexpr long long kWidth = 2LL * std::numeric_limits<int>::max() + 2;
  const long long sum = value + std::clamp(amount, -kWidth, kWidth);
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace engine
