#pragma once
// Bullet marks: small quads laid on surfaces, kept in a ring so the oldest make room.
#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

struct Decal {
  glm::vec3 position{0.0f};  // already lifted off the surface along the normal
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float size = 0.12f;
  float rotation = 0.0f;     // radians about the normal
  glm::vec4 color{0.1f, 0.09f, 0.08f, 0.9f};
  float age = 0.0f;
};

class DecalPool {
 public:
  /// Lift off the surface, against depth fighting.
  static constexpr float kSurfaceOffset = 0.01f;

  /// `lifetime` 0 keeps marks until they are overwritten; otherwise they fade over the last
  /// `fadeTime` seconds of it.
  explicit DecalPool(std::size_t capacity = 64, float lifetime = 0.0f, float fadeTime = 1.0f);

  /// Lays a mark at a hit point with the surface normal (a non-finite point is refused; a zero
  /// normal is taken as up).
  void add(const glm::vec3& point, const glm::vec3& normal, float size, const glm::vec4& color,
           float rotation = 0.0f);
  void update(float dt);
  void clear();

  const std::vector<Decal>& decals() const { return decals_; }
  /// The colour's alpha times the fade-out; 0 once expired.
  float opacity(const Decal& decal) const;
  std::size_t capacity() const { return capacity_; }

 private:
  std::vector<Decal> decals_;
  std::size_t capacity_;
  std::size_t next_ = 0;
  float lifetime_;
  float fadeTime_;
};

}  // namespace engine
