#pragma once
// One explosion's reach, shared by explosives and mines: which colliders it reaches unobstructed,
// the damage it deals by the game's layer rules, and the push it gives to physics bodies.
//
// Each thing it hurts (a character, the player, a prop) is hurt once per blast, by the strongest
// of its parts' shares: a soldier's ten body parts do not make ten deaths out of one grenade.
#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
class World;
}  // namespace engine

class Blast {
 public:
  Blast(engine::World& world, engine::GameObject& source, glm::vec3 center);

  /// Non-trigger colliders on `mask` within `reach` of the centre whose line from the centre
  /// meets them before anything else (over `rayLength`); the source's own are left out.
  std::vector<engine::Collider*> reachable(float reach, std::uint32_t mask, float rayLength) const;
  /// A share of damage for whatever owns the collider, and its body for the push.
  void add(engine::Collider& collider, float damage);
  /// Deals the shares (the source named as the characters' attacker when `withAttacker`), then
  /// pushes every body reached by force × its mass, from the centre, with an upward lift.
  void deliver(bool withAttacker, float force, float radius);

  /// The explosion effect at a point: flash, fireball, smoke, debris and the camera's shake.
  static void showEffect(engine::World& world, glm::vec3 position);

 private:
  struct Share {
    engine::Ref<engine::Component> receiver;
    engine::Ref<engine::Component> part;  // the body part hit, for characters
    float damage = 0;
  };
  engine::World& world_;
  engine::GameObject& source_;
  glm::vec3 center_;
  std::map<const engine::Component*, Share> shares_;
  std::vector<engine::Ref<engine::Component>> order_;
  std::vector<engine::Ref<engine::Rigidbody>> bodies_;
};
