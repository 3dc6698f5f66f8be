#pragma once
// A ragdoll joint on one body part: a ball joint with a twist and a swing cone that ties this
// part's rigid body to its parent part's. It takes effect when the ragdoll goes limp (or at
// start, on a body that is limp from the beginning).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Rigidbody;
}

class CharacterJoint : public engine::Component {
 public:
  /// The parent part; empty ties this part to the world.
  engine::Ref<engine::Rigidbody> connectedBody;
  /// The joint's point and axes, in this part's own frame.
  glm::vec3 anchor{0};
  glm::vec3 axis{0, 1, 0};
  glm::vec3 swingAxis{1, 0, 0};
  /// Degrees either side of the pose the ragdoll starts from.
  float twistLimit = 20, swing1Limit = 30, swing2Limit = 30;

  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

  /// Makes the physics joint (once; again after it was broken off).
  void connect();
  void disconnect();
  bool connected() const;

  static void reflect(engine::TypeBuilder<CharacterJoint>& t);

 private:
  engine::JointId id_;
};
