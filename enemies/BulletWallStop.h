#pragma once
// Ends an enemy bullet at the first wall, ground or prop in its way, so cover stops enemy fire.
// The bullet itself only ever reacts to the player; this looks one fixed step ahead along its
// flight and removes it before it could pass through something solid and reach a player behind.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Rigidbody;
}

class BulletWallStop : public engine::Component {
 public:
  /// Set when it removed its bullet at something solid.
  bool stopped = false;

  void onCreate() override;
  void onFixedUpdate() override;
  static void reflect(engine::TypeBuilder<BulletWallStop>& t);

 private:
  engine::Ref<engine::Rigidbody> body_;
};
