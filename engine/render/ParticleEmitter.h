#pragma once
// Particle simulation on the CPU (no window needed); the renderer draws the result as batched
// camera-facing quads.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <vector>

namespace engine {

enum class ParticleBlend { Alpha, Additive };
enum class EmitShape { Point, Sphere, Box };

/// How an emitter's particles are born and change over their life. Ranges are {min, max}.
struct ParticleSettings {
  int maxParticles = 256;
  int burstCount = 0;         // what emitBurst() emits (the preset's "emit N now")
  float ratePerSecond = 0.0f; // continuous emission while the emitter is playing
  glm::vec2 lifetime{0.5f, 1.0f};
  glm::vec2 speed{1.0f, 2.0f};
  float spreadDegrees = 30.0f;  // cone half-angle around the direction; 180 is every way
  EmitShape shape = EmitShape::Point;
  glm::vec3 shapeSize{0.0f};  // sphere: x is the radius; box: full extents
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float drag = 0.0f;          // velocity lost per second, as a fraction
  glm::vec2 startSize{0.1f, 0.2f};
  float endSizeFactor = 1.0f; // size at death relative to birth
  // Colour over life: start → middle (at half life) → end, alpha included.
  glm::vec4 startColor{1.0f};
  glm::vec4 midColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  ParticleBlend blend = ParticleBlend::Alpha;
  float stretch = 0.0f;       // > 0 stretches quads along the velocity (sparks), seconds of motion
  float hardness = 0.3f;      // 0 a soft puff, 1 a hard disc
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;  // at birth
  glm::vec4 color{1.0f};  // current, after update
  float currentSize = 0.1f;
};

/// One emitter: a position and direction, its settings, its live particles.
class ParticleEmitter {
 public:
  /// The most particles one emitter holds, whatever its settings ask for.
  static constexpr int kMostParticles = 1 << 16;

  explicit ParticleEmitter(const ParticleSettings& settings = {}, std::uint32_t seed = 1);

  const ParticleSettings& settings() const { return settings_; }
  void setSettings(const ParticleSettings& settings);

  /// Where new particles start and the axis their cone opens around (normalised; zero → up).
  void setTransform(const glm::vec3& position, const glm::vec3& direction);
  const glm::vec3& position() const { return position_; }
  /// Quality's particle budget: multiplies bursts, rates and the particle cap (0..1].
  void setBudget(float budget);
  float budget() const { return budget_; }

  /// Emits `count` particles now (scaled by the budget, never past the cap).
  void emit(int count);
  void emitBurst() { emit(settings_.burstCount); }
  /// Continuous emission on or off (particles already alive live on).
  void setPlaying(bool playing) { playing_ = playing; }
  bool isPlaying() const { return playing_; }

  /// Ages, moves and recolours the particles; spawns from the rate; removes the dead.
  void update(float dt);
  void clear() { particles_.clear(); }

  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t aliveCount() const { return particles_.size(); }
  int capacity() const;

 private:
  void spawnOne();
  float range(const glm::vec2& r);
  glm::vec3 randomDirection();
  glm::vec3 spawnOffset();
  void updateLook(Particle& p) const;

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::mt19937 rng_;
  glm::vec3 position_{0.0f};
  glm::vec3 direction_{0.0f, 1.0f, 0.0f};
  float budget_ = 1.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = true;
};

}  // namespace engine
