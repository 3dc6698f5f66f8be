// Effect quads.
#include "engine/render/EffectGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numeric>

namespace engine {
namespace {

// Travels as a float because it shares a vec2 vertex attribute with the hardness.
float shapeId(EffectShape s) { return static_cast<float>(static_cast<int>(s)); }

}  // namespace

// Must come before any add: the quads are built from these camera axes, and last frame's vertices
// would otherwise be drawn again.
void EffectGeometry::begin(const Camera& camera) {
  eye_ = camera.position;
  right_ = camera.right();
  up_ = camera.up();
  forward_ = camera.forward();
  blended_.clear();
  additive_.clear();
  decals_.clear();
}

// The axes are half extents from the centre. Corners go around the quad, so 0 and 2 are opposite;
// finish() and the index pattern both depend on that.
void EffectGeometry::addQuad(std::vector<EffectVertex>& out, const glm::vec3& center,
                             const glm::vec3& axisU, const glm::vec3& axisV,
                             const glm::vec4& color, EffectShape shape, float hardness) {
  const glm::vec2 s(shapeId(shape), hardness);
  out.push_back({center - axisU - axisV, {0, 0}, color, s});
  out.push_back({center + axisU - axisV, {1, 0}, color, s});
  out.push_back({center + axisU + axisV, {1, 1}, color, s});
  out.push_back({center - axisU + axisV, {0, 1}, color, s});
}

void EffectGeometry::addParticles(const ParticleEmitter& emitter) {
  const ParticleSettings& set = emitter.settings();
  // Additive quads give the same sum in any order, so they are kept apart from the ones finish()
  // has to sort.
  auto& out = set.blend == ParticleBlend::Additive ? additive_ : blended_;
  for (const Particle& p : emitter.particles()) {
    if (p.color.a <= 0.0f) continue;
    const float half = p.currentSize * 0.5f;
    // The part of the velocity along the view is removed, leaving what shows on screen. A particle
    // flying almost straight at or away from the camera has no usable direction and falls through
    // to the plain quad below.
    if (set.stretch > 0.0f) {
      // Stretch along the motion as the camera sees it, so sparks read as streaks.
      const glm::vec3 v = p.velocity - forward_ * glm::dot(p.velocity, forward_);
      const float speed = glm::length(v);
      if (speed > 1e-3f) {
        const glm::vec3 axis = v / speed;
        const glm::vec3 side = glm::normalize(glm::cross(axis, forward_));
        // Size 0.1, speed 10 and stretch 0.02 give a half length of 0.05 + 0.1, so a streak 0.3
        // long and still 0.1 wide.
        addQuad(out, p.position, axis * (half + speed * set.stretch * 0.5f), side * half, p.color,
                EffectShape::Dot, set.hardness);
        continue;
      }
    }
    addQuad(out, p.position, right_ * half, up_ * half, p.color, EffectShape::Dot, set.hardness);
  }
}

void EffectGeometry::addLine(const LineSegment& line) {
  const glm::vec3 dir = line.to - line.from;
  const float len = glm::length(dir);
  // Written as a negation so that a NaN length is refused too.
  if (!(len > 1e-4f)) return;
  const glm::vec3 toEye = eye_ - (line.from + line.to) * 0.5f;
  // Perpendicular to both the line and the direction to the eye, which turns the ribbon's flat
  // side to the viewer.
  glm::vec3 side = glm::cross(dir / len, toEye);
  const float sideLen = glm::length(side);
  if (!(sideLen > 1e-6f)) return;  // seen end-on: nothing to draw
  // Dividing by sideLen takes out the eye distance and viewing angle carried by the cross product,
  // leaving half the width.
  side *= line.width * 0.5f / sideLen;
  auto& out = line.additive ? additive_ : blended_;
  const glm::vec2 s(shapeId(EffectShape::Streak), 0.0f);
  out.push_back({line.from - side, {0, 0}, line.colorFrom, s});
  out.push_back({line.to - side, {1, 0}, line.colorTo, s});
  out.push_back({line.to + side, {1, 1}, line.colorTo, s});
  out.push_back({line.from + side, {0, 1}, line.colorFrom, s});
}

void EffectGeometry::addDecals(const DecalPool& pool) {
  for (const Decal& d : pool.decals()) {
    const float alpha = pool.opacity(d);
    if (alpha <= 0.0f) continue;
    // A helper parallel to the normal would make the cross product zero and its normalisation NaN,
    // so near-vertical normals use the x axis instead.
    const glm::vec3 helper = std::abs(d.normal.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t = glm::normalize(glm::cross(helper, d.normal));
    const glm::vec3 b = glm::cross(d.normal, t);
    const float c = std::cos(d.rotation), s = std::sin(d.rotation);
    const float half = d.size * 0.5f;
    glm::vec4 color = d.color;
    color.a = alpha;
    // The tangent pair is turned by the decal's rotation within the surface plane.
    addQuad(decals_, d.position, (t * c + b * s) * half, (b * c - t * s) * half, color,
            EffectShape::BulletHole, 0.5f);
  }
}

void EffectGeometry::finish() {
  const std::size_t quads = blended_.size() / 4;
  if (quads < 2) return;
  std::vector<float> depth(quads);
  for (std::size_t q = 0; q < quads; ++q) {
    const glm::vec3 c = (blended_[q * 4].position + blended_[q * 4 + 2].position) * 0.5f;
    // Depth is measured along the view direction, not as distance from the eye.
    depth[q] = glm::dot(c - eye_, forward_);
  }
  std::vector<std::size_t> order(quads);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Farthest first, so a quad at depth 5 is drawn before one at 2. Stability keeps quads of equal
  // depth in the order they were added.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
  scratch_.clear();
  scratch_.reserve(blended_.size());
  for (std::size_t q : order) {
    scratch_.insert(scratch_.end(), blended_.begin() + static_cast<std::ptrdiff_t>(q * 4),
                    blended_.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
  }
  // Swapping lets both vectors keep their memory for later frames.
  blended_.swap(scratch_);
}

}  // namespace engine
