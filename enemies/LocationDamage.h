#pragma once
// One body part of a soldier NPC (a collider on the characters' layer): it scales the player's
// hits by the part, counts his head shots and passes every hit on to the NPC's CharacterDamage.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Rigidbody;
}
class AI;

class LocationDamage : public engine::Component {
 public:
  engine::Ref<AI> AIComponent;
  /// Scales the player's hits on this part (a head takes more than a hand).
  float damageMultiplier = 1;
  /// Push given to this part when it is hit.
  float damageForce = 2.75f;
  /// Played once when the player's shot on this part kills the NPC up close.
  engine::AssetRef headShot;
  bool headShotState = false;
  /// Probability (0..1) that such a kill starts the player's slow motion.
  float sloMoKillChance = 0;
  float sloMoTime = 0.9f;
  engine::Ref<engine::GameObject> myTransform;
  engine::Ref<engine::Rigidbody> thisRigidBody;
  /// This collider is the head.
  bool isHeadShot = false;

  void onCreate() override;

  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, engine::Ref<engine::GameObject> attacker,
                   bool isPlayer, bool isExplosion);

  static void reflect(engine::TypeBuilder<LocationDamage>& t);
};
