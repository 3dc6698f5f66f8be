#pragma once
// A platform the player can ride (the walker parents itself to it while standing on it).
// Give it a plain collider, no Rigidbody: riders go along by being parented, and a kinematic
// body's push would carry them a second time.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

/// Goes back and forth between where it starts and `pointB` (an offset from there), waiting at
/// each end. Moves in the physics step so what rides on it moves with it.
class MovingPlatform : public engine::Component {
 public:
  glm::vec3 pointB{0, 0, 5};
  float speed = 2;
  float waitTime = 1;

  void onStart() override;
  void onFixedUpdate() override;

  static void reflect(engine::TypeBuilder<MovingPlatform>& t) {
    t.field("pointB", &MovingPlatform::pointB).field("speed", &MovingPlatform::speed).field("waitTime", &MovingPlatform::waitTime);
  }

 private:
  glm::vec3 start_{0};
  bool towardB_ = true;
  double waitUntil_ = 0;
};
