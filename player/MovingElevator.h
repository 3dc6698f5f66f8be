#pragma once
// A lift the player can ride (the walker parents itself to it while standing on it).
// Give it a plain collider, no Rigidbody: riders go along by being parented, and a kinematic
// body's push would carry them a second time.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

/// Rises `height` while the player rides it, waits at the top, and comes back down once the
/// player has stepped off.
class MovingElevator : public engine::Component {
 public:
  float height = 5;
  float speed = 2;
  float waitTime = 1.5f;

  void onStart() override;
  void onFixedUpdate() override;
  bool ridden() const;

  static void reflect(engine::TypeBuilder<MovingElevator>& t) {
    t.field("height", &MovingElevator::height).field("speed", &MovingElevator::speed).field("waitTime", &MovingElevator::waitTime);
  }

 private:
  float bottom_ = 0;
  double leftAt_ = -1e9;
};
