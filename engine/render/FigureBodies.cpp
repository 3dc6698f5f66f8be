/*
 * Carries a figure's pose between its bones and its physics bodies, in both directions, and turns
 * successive root positions into a speed and a stride phase. Placing and reading back use the same
 * offset to a part's centre, once added and once taken away, so a change to one needs its mirror
 * in the other. Bodies and bones pair up by index.
 */
#include "engine/render/FigureBodies.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

void placeBoneBodies(const BoneBodies& bodies, const SoldierBones& worldBones) {
  const int n = std::min(static_cast<int>(bodies.size()), kSoldierBoneCount);
  for (int i = 0; i < n; ++i) {
    GameObject* body = bodies[i].get();
    if (!body) continue;
    const glm::mat4 m = worldBones[i] * glm::translate(glm::mat4(1), soldierBoneShape(static_cast<SoldierBone>(i)).center);
    const glm::vec3 at(m[3]);
    // A NaN or infinite position leaves the body where it was.
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) continue;
    body->transform().setPosition(at);
    body->transform().setRotation(glm::normalize(glm::quat_cast(glm::mat3(m))));
  }
}

void bonesFromBodies(const BoneBodies& bodies, SoldierBones& worldBones, bool& rifleShown) {
  rifleShown = true;
  for (int i = 0; i < kSoldierBoneCount; ++i) {
    const auto b = static_cast<SoldierBone>(i);
    const GameObject* body = i < static_cast<int>(bodies.size()) ? bodies[i].get() : nullptr;
    if (!body || !body->activeInHierarchy()) {
      if (b == SoldierBone::Rifle) rifleShown = false;
      continue;
    }
    // A body sits on its part's centre; the bone's frame lies that far back along the part.
    worldBones[i] = body->transform().localToWorldMatrix() * glm::translate(glm::mat4(1), -soldierBoneShape(b).center);
  }
}

void GroundMotion::track(const glm::vec3& p, float dt) {
  if (hasLast_ && dt > 0) {
    const float moved = std::hypot(p.x - last_.x, p.z - last_.z);
    // At dt 0.02 this closes 20% of the gap; from 0.1 s up the cap makes speed the measured value.
    speed += (moved / dt - speed) * std::min(1.f, dt * 10);
    // One stride cycle is about 1.4 m of ground.
    stride = std::fmod(stride + moved / 1.4f, 1.f);
  }
  // Runs even when dt is zero; the first call only records where to measure from.
  last_ = p;
  hasLast_ = true;
}

}  // namespace engine
