// Particle simulation.
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// How many of `wanted` fit in `room`, for any float: converting one past the int range to int is
// undefined, so the comparison comes first.
int fitting(float wanted, int room) {
  if (!(wanted > 0.0f) || room <= 0) return 0;
  return wanted >= static_cast<float>(room) ? room : static_cast<int>(wanted);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, std::uint32_t seed)
    : rng_(seed) {
  setSettings(settings);
}

void ParticleEmitter::setSettings(const ParticleSettings& settings) {
  settings_ = settings;
  // The fields that become particle counts come from scene data and may hold anything.
  settings_.maxParticles = std::clamp(settings_.maxParticles, 0, kMostParticles);
  settings_.burstCount = std::clamp(settings_.burstCount, 0, kMostParticles);
  const float rate = settings_.ratePerSecond;
  settings_.ratePerSecond = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1e9f) : 0.0f;
  settings_.lifetime = glm::max(settings_.lifetime, glm::vec2(1e-3f));
  if (settings_.lifetime.y < settings_.lifetime.x) settings_.lifetime.y = settings_.lifetime.x;
  const int cap = capacity();
  if (static_cast<int>(particles_.size()) > cap) particles_.resize(static_cast<std::size_t>(cap));
}

void ParticleEmitter::setTransform(const glm::vec3& position, const glm::vec3& direction) {
  if (finite(position)) position_ = position;
  const float len = glm::length(direction);
  direction_ = (finite(direction) && len > 1e-6f) ? direction / len : glm::vec3(0, 1, 0);
}

void ParticleEmitter::setBudget(float budget) {
  budget_ = std::isfinite(budget) ? std::clamp(budget, 0.0f, 1.0f) : 1.0f;
}

int ParticleEmitter::capacity() const {
  return static_cast<int>(std::ceil(static_cast<float>(settings_.maxParticles) * budget_));
}

void ParticleEmitter::emit(int count) {
  if (count <= 0) return;
  // Round up so a budget never silences a small burst (a muzzle flash of one quad stays one).
  const int room = capacity() - static_cast<int>(particles_.size());
  const int n = fitting(std::ceil(static_cast<float>(count) * budget_), room);
  for (int i = 0; i < n; ++i) spawnOne();
}

void ParticleEmitter::update(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  const float damping = std::max(0.0f, 1.0f - settings_.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + settings_.gravity * dt) * damping;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (playing_ && settings_.ratePerSecond > 0.0f) {
    const int room = capacity() - static_cast<int>(particles_.size());
    rateCarry_ += settings_.ratePerSecond * budget_ * dt;
    const int n = fitting(rateCarry_, room);
    // What did not fit is dropped, not saved up: a full emitter does not burst once it has room.
    rateCarry_ = n < room ? rateCarry_ - static_cast<float>(n) : 0.0f;
    for (int i = 0; i < n; ++i) spawnOne();
  }
  for (Particle& p : particles_) updateLook(p);
}

void ParticleEmitter::spawnOne() {
  Particle p;
  p.position = position_ + spawnOffset();
  p.velocity = randomDirection() * range(settings_.speed);
  p.lifetime = range(settings_.lifetime);
  p.size = range(settings_.startSize);
  updateLook(p);
  particles_.push_back(p);
}

float ParticleEmitter::range(const glm::vec2& r) {
  return std::uniform_real_distribution<float>(std::min(r.x, r.y), std::max(r.x, r.y))(rng_);
}

glm::vec3 ParticleEmitter::randomDirection() {
  // Uniform over the spherical cap of the spread angle around the direction.
  const float spread = glm::radians(std::clamp(settings_.spreadDegrees, 0.0f, 180.0f));
  const float cosMax = std::cos(spread);
  const float z = range({cosMax, 1.0f});
  const float phi = range({0.0f, 6.2831853f});
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const glm::vec3 local(r * std::cos(phi), r * std::sin(phi), z);
  // Turn local +Z onto the emitter's direction.
  const glm::quat toDirection = glm::rotation(glm::vec3(0, 0, 1), direction_);
  return toDirection * local;
}

glm::vec3 ParticleEmitter::spawnOffset() {
  switch (settings_.shape) {
    case EmitShape::Point: return glm::vec3(0.0f);
    case EmitShape::Sphere: {
      const glm::vec3 d(range({-1, 1}), range({-1, 1}), range({-1, 1}));
      const float len = glm::length(d);
      return len > 1e-6f ? d / len * settings_.shapeSize.x * std::cbrt(range({0, 1})) : glm::vec3(0);
    }
    case EmitShape::Box:
      return glm::vec3(range({-0.5f, 0.5f}), range({-0.5f, 0.5f}), range({-0.5f, 0.5f})) *
             settings_.shapeSize;
  }
  return glm::vec3(0.0f);
}

void ParticleEmitter::updateLook(Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  p.color = t < 0.5f ? glm::mix(settings_.startColor, settings_.midColor, t * 2.0f)
                     : glm::mix(settings_.midColor, settings_.endColor, t * 2.0f - 1.0f);
  p.currentSize = p.size * glm::mix(1.0f, settings_.endSizeFactor, t);
}

}  // namespace engine
