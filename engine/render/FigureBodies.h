#pragma once
// The physics bodies on a humanoid figure's bones: while it lives the figure moves them onto its
// animated bones (so hit boxes follow the pose and a ragdoll made at death starts from it); once
// it falls it reads its bones back from them.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SoldierPose.h"

namespace engine {

/// Bodies in bone order (hips, spine, head, arms, legs, and the rifle last, which may be left
/// out), each centred on its part as its collider is. Missing entries are skipped.
using BoneBodies = std::vector<Ref<GameObject>>;

/// Puts every body on its bone; bones in world space.
void placeBoneBodies(const BoneBodies& bodies, const SoldierBones& worldBones);

/// Overwrites the bones of the bodies that are there and shown. A missing or hidden body keeps
/// its bone, except the rifle, which then is reported not shown.
void bonesFromBodies(const BoneBodies& bodies, SoldierBones& worldBones, bool& rifleShown);

/// How fast a figure's root moves over the ground and where its feet are in their stride.
struct GroundMotion {
  float speed = 0;   // metres per second, smoothed
  float stride = 0;  // 0..1 through the step cycle
  void track(const glm::vec3& position, float dt);

 private:
  glm::vec3 last_{0};
  bool hasLast_ = false;
};

}  // namespace engine
