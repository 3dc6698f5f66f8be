#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Drawn by hand rather than with std::uniform_int_distribution so a seed gives the same numbers
  // with every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t draw = (static_cast<std::uint64_t>(next()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  const double unit = static_cast<double>(next()) / 4294967295.0;  // 0..1 inclusive
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
