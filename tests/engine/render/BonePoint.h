#pragma once
// Where a point fixed to one bone of the figure stands, in the figure's space.
#include <glm/matrix.hpp>

#include "engine/render/SoldierPose.h"

namespace engine::test {

inline glm::vec3 at(const SoldierBones& b, SoldierBone which, glm::vec3 local = glm::vec3(0.0f)) {
  return glm::vec3(bone(b, which) * glm::vec4(local, 1.0f));
}

}  // namespace engine::test
