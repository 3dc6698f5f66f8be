#pragma once
// What a blast looks like, on the root of the "explosion" template: when it comes up, its
// particle children burst (flash, fireball, smoke, debris) and the player's camera shakes, the
// harder the nearer the blast. One template serves the bomb, thrown grenades and explosive props.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace engine {
class World;
}

class ExplosionEffect : public engine::Component {
 public:
  /// The name of the template a blast instantiates where it goes off.
  static constexpr const char* kTemplate = "explosion";

  /// Camera shake in degrees for a blast at the eye, falling to nothing at shakeRange metres.
  float shakeStrength = 4, shakeRange = 25;
  /// Seconds before the instance removes itself once its particles are gone; 0 keeps it (an
  /// effect placed in a level and shown there once).
  float lifetime = 4;

  void onEnable() override;

  /// A fresh instance of the template at `position` (null, logged, when the template is missing).
  static engine::GameObject* showAt(engine::World& world, glm::vec3 position);

  static void reflect(engine::TypeBuilder<ExplosionEffect>& t);

 private:
  void shakeCamera();
};
