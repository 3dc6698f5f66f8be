#pragma once
// The engine's one random generator, seeded for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t seed) {
    engine_.seed(seed);
    draws_ = 0;
  }
  /// min included, max excluded (range(2, 5) is 2, 3 or 4); returns min when max <= min.
  int range(int min, int max);
  /// Both bounds included.
  float range(float min, float max);
  /// In 0..1, both included.
  float value() { return range(0.f, 1.f); }
  /// Numbers drawn since the last seed: a replay that stands in for a part which drew some
  /// skips as many, so everything else draws what it drew when the run was recorded.
  std::uint64_t draws() const { return draws_; }
  void skip(std::uint64_t count) {
    engine_.discard(count);
    draws_ += count;
  }

 private:
  std::uint32_t next() {
    ++draws_;
    return static_cast<std::uint32_t>(engine_());
  }

  std::mt19937 engine_;
  std::uint64_t draws_ = 0;
};

}  // namespace engine
