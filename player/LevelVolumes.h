#pragma once
// The volumes of a level the walker reacts to: ladders and water (trigger colliders).
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

/// While the player's capsule is inside, it climbs instead of walking.
class LadderVolume : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<LadderVolume>&) {}
};

/// Water up to the top of the object's box trigger.
class WaterVolume : public engine::Component {
 public:
  /// The world height of the surface.
  float surfaceHeight() const;
  static void reflect(engine::TypeBuilder<WaterVolume>&) {}
};
