#pragma once
// A soldier NPC's health and death. Hits arrive from its body parts (LocationDamage), from
// explosions and from other NPCs' guns; at 0 the NPC dies once: its death is reported to the
// level, and its body becomes a ragdoll where it stands (several rigid bodies) or is swapped for
// a dead body, which is removed after a while.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EventField.h"
#include "engine/reflect/Registry.h"
#include "gameplay/Globals.h"

namespace engine {
class Rigidbody;
}
class AI;
class RemoveBody;

class CharacterDamage : public engine::Component {
 public:
  /// Copied from the NPC's AI when created (the difficulty table reads it).
  EnemyType enemyType = EnemyType::Soldier;
  /// Invoked at death.
  engine::EventField onDie;
  engine::Ref<AI> AIComponent;
  engine::Ref<RemoveBody> RemoveBodyComponent;
  float hitPoints = 100;
  /// hitPoints when enabled.
  float initialHitPoints = 100;
  /// The NPC's rigid bodies, found when enabled; more than one makes a ragdoll.
  std::vector<engine::Ref<engine::Rigidbody>> bodies;
  bool ragdollActive = false;
  /// "template:..." of a dead body, for NPCs without a ragdoll of their own.
  engine::AssetRef deadReplacement;
  /// The dead body made from deadReplacement.
  engine::Ref<engine::GameObject> dead;
  engine::AssetRef dieSound;
  /// One of these is cried out on a hit it survives (a dog's yelp); none: it takes hits silently.
  std::vector<engine::AssetRef> hitSounds;
  /// The body is removed bodyStayTime after death.
  bool removeBody = false;
  float bodyStayTime = 15;
  /// Probability (0..1) that a kill by the player starts his slow motion.
  float sloMoDeathChance = 0;
  bool sloMoBackstab = true;
  float sloMoDeathTime = 0.9f;
  float sloMoBackstabTime = 0.9f;
  /// Where the last hit came from and where it went.
  glm::vec3 attackerPos2{0}, attackDir2{0};
  /// The last hit was an explosion.
  bool explosionCheck = false;
  /// What the push of a dead body looks for.
  std::uint32_t raymask = 1u << 13;
  /// A friendly NPC: immune to the player, and its death is no kill.
  bool isFriendlyWolf = false;

  void onCreate() override;
  void onEnable() override;

  /// One hit. Ignored once dead, and for a friendly NPC when it comes from the player.
  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, engine::Ref<engine::GameObject> attacker,
                   bool isPlayer, bool isExplosion, engine::Ref<engine::Rigidbody> hitBody, float bodyForce);

  static void reflect(engine::TypeBuilder<CharacterDamage>& t);

 private:
  void turnOnAttacker(AI& ai, engine::GameObject* attacker, bool fromPlayer);
  void cryOut();
  void die(bool fromPlayer, engine::Rigidbody* hitBody, float bodyForce);
  void becomeRagdoll(engine::Rigidbody* hitBody, float bodyForce);
  void replaceBody();
  void pushDeadBody(engine::GameObject& body);
};
