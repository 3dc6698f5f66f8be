#pragma once
// The engine's one random generator, seeded for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  /// min included, max excluded (range(2, 5) is 2, 3 or 4); returns min when max <= min.
  int range(int min, int max);
  /// Both bounds included.
  float range(float min, float max);
  /// In 0..1, both included.
  float value() { return range(0.f, 1.f); }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
