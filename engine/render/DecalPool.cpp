// Bullet-mark ring.
#include "engine/render/DecalPool.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

// Both floors guard later arithmetic: add() takes a remainder by capacity_, and opacity() divides
// by fadeTime_.
DecalPool::DecalPool(std::size_t capacity, float lifetime, float fadeTime)
    : capacity_(std::max<std::size_t>(capacity, 1)), lifetime_(std::max(lifetime, 0.0f)),
      fadeTime_(std::max(fadeTime, 1e-3f)) {
  decals_.reserve(capacity_);
}

void DecalPool::add(const glm::vec3& point, const glm::vec3& normal, float size,
                    const glm::vec4& color, float rotation) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return;
  const float len = glm::length(normal);
  const glm::vec3 n = std::isfinite(len) && len > 1e-6f ? normal / len : glm::vec3(0, 1, 0);
  Decal d{point + n * kSurfaceOffset, n, std::max(size, 0.0f), rotation, color, 0.0f};
  if (decals_.size() < capacity_) {
    decals_.push_back(d);
  } else {
    decals_[next_] = d;
  }
  // Moves in step with push_back while filling, so it is back at 0 once full: with capacity 3, the
  // fourth mark replaces the first.
  next_ = (next_ + 1) % capacity_;
}

void DecalPool::update(float dt) {
  if (!(dt > 0.0f)) return;
  for (Decal& d : decals_) d.age += dt;
}

void DecalPool::clear() {
  decals_.clear();
  // Refilling starts at slot 0, so a stale index would overwrite marks out of age order.
  next_ = 0;
}

float DecalPool::opacity(const Decal& decal) const {
  if (lifetime_ <= 0.0f) return decal.color.a;
  // With lifetime 10 and fade 2, age 9 leaves 1 second, so half the alpha.
  const float left = lifetime_ - decal.age;
  return decal.color.a * std::clamp(left / fadeTime_, 0.0f, 1.0f);
}

}  // namespace engine
