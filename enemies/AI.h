#pragma once
// A soldier NPC's mind: when it starts, what it sees and hears, where it walks, and when it
// engages and fires. The gun is NPCAttack, health and death CharacterDamage; the scene's
// NPCRegistry ("NPC Manager") finds it targets of other factions.
//
// Routines (scaled time): stand watch or patrol every 0.3 s; an engagement (the attack routine)
// runs inside them and they wait for it; a burst (the shoot routine) runs inside the engagement.
// Death stops them all.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "gameplay/Globals.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class CharacterDamage;
class NPCAttack;
class NPCRegistry;
class FPSPlayer;

class AI : public engine::Component {
 public:
  /// Seconds a seen, heard or attacking foe is remembered.
  static constexpr double kMemory = 6;
  // --- Configuration ---------------------------------------------------------------------------
  /// Difficulty class (read by the difficulty table, copied into CharacterDamage).
  EnemyType enemyType = EnemyType::Soldier;
  /// Made by a spawner, which calls SpawnNPC itself.
  bool spawned = false;
  /// The object with the animator; empty: this one.
  engine::Ref<engine::GameObject> objectWithAnims;
  /// Probability that a scene-placed NPC exists at all.
  float randomSpawnChance = 1;
  float runSpeed = 6, walkSpeed = 1;
  /// 1 is the player's side.
  int factionNum = 1;
  /// Never turns on the player when he shoots it.
  bool ignoreFriendlyFire = false;
  /// Always chases and attacks the player.
  bool huntPlayer = false;
  /// Walks (else runs) between patrol points.
  bool walkOnPatrol = true;
  /// The patrol route: the children of this object, in order.
  engine::Ref<engine::GameObject> waypointGroup;
  /// First point of the route, counted from 1.
  int firstWaypoint = 1;
  /// Stands at its start position instead of patrolling.
  bool standWatch = false;
  /// Stays near the player (the friendly soldier).
  bool followPlayer = false;
  /// Arrival distance for points and following.
  float pickNextDestDist = 2.5f;
  std::vector<engine::AssetRef> tauntSnds, alertSnds;
  float tauntDelay = 2, tauntChance = 0.5f;
  float vocalVol = 0.7f, tauntVol = 0.7f, alertVol = 0.7f;
  /// The voice stops when a burst starts.
  bool cancelAttackTaunt = false;
  std::vector<engine::AssetRef> footSteps;
  float footStepVol = 0.5f, walkStepTime = 1, runStepTime = 1;
  /// Farthest distance at which it opens fire.
  float shootRange = 15;
  /// Distance within which it engages a target.
  float attackRange = 30;
  /// Distance within which it hears shots.
  float listenRange = 30;
  /// Base length of the pause after a burst.
  float shotDuration = 0;
  /// Largest aiming error (degrees) at which it fires.
  float shootAngle = 3;
  /// Wind-up before a burst.
  float delayShootTime = 0.35f;
  /// Height of its eyes above its position.
  float eyeHeight = 0.4f;

  // --- Runtime state -----------------------------------------------------------------------------
  engine::Ref<engine::GameObject> target;
  /// The target's AI when the target is an NPC.
  engine::Ref<AI> TargetAIComponent;
  bool targetVisible = false;
  glm::vec3 targetPos{0};
  float targetDistance = 0;
  glm::vec3 targetDirection{0};
  /// Where it last saw its target, the point its shots go to (the player's chest).
  glm::vec3 lastVisibleTargetPosition{0};
  float targetEyeHeight = 0;
  /// The engagement range now (raised for a while after being attacked).
  float attackRangeAmt = 30;
  float speedAmt = 0;
  /// End of the current shot pause.
  double attackTime = -16;
  /// No burst is running.
  bool attackFinished = true;
  bool heardPlayer = false, heardTarget = false;
  /// End of the 6-second memory of a seen or heard target.
  double timeout = 0;
  bool damaged = false;
  bool playerAttacked = false;
  double attackedTime = -16;
  bool playerIsBehind = false;
  bool sightBlocked = false;
  bool pursueTarget = false;
  double lastRunTime = -16;
  glm::vec3 startPosition{0};
  double spawnTime = 0;
  bool alertTaunt = false;
  double lastTauntTime = -16;
  /// Sight is lost until then (a flashbang went off in its face).
  double flashedUntil = -16;

  // --- References (found at start) ---------------------------------------------------------------
  engine::Ref<NPCRegistry> NPCRegistryComponent;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<CharacterDamage> CharacterDamageComponent;
  engine::Ref<NPCAttack> NPCAttackComponent;
  /// The spawner that made this NPC (told of its death), or none.
  engine::Ref<engine::Component> NPCSpawnerComponent;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> AnimatorComponent;
  engine::Ref<engine::AudioSource> footstepsFx, vocalFx;
  /// What blocks or carries its sight: props, the player, characters, the player's lean.
  std::uint32_t searchMask = 0;

  // --- Engine hooks ------------------------------------------------------------------------------
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;

  // --- Operations ----------------------------------------------------------------------------------
  /// Starts the NPC: on the navigation mesh it begins to hunt, watch or patrol.
  void SpawnNPC();
  /// The perception step: updates the target and whether it is visible.
  bool CanSeeTarget();
  /// Sends it walking or running toward a point (ignored while a burst runs).
  void TravelToPoint(glm::vec3 position);
  /// Where it looks for a target it has lost sight of.
  void SearchTarget(glm::vec3 position);
  /// Sends it to a point to stand watch there (spawners, the player's commands).
  void GoToPosition(glm::vec3 position, bool runToPos);
  /// The player's command to a friendly NPC: follow him, or stay where it is.
  void CommandNPC();
  /// Blinds it for a while: it sees nothing but still hears.
  void Flash(float seconds);
  /// Handler of the message "createIconOnActiveMap": puts this soldier on the first active
  /// mini-map (once; an object with no mini-map in the scene is reported).
  void createIconOnActiveMap();
  /// Death: every routine ends, the NPC stands still and never acts again.
  void stopForDeath();

  glm::vec3 eyePosition() const;
  /// The player becomes its target, looked for at his eyes.
  void targetPlayer();
  /// The point lies behind its back (outside a wide cone ahead).
  bool isBehind(glm::vec3 point) const;
  /// The animator's "AnimState": 0 idle, 1 walk, 2 run, 3 attack.
  int animState() const { return animState_; }
  /// Sight rays cast so far (what perception costs).
  std::uint64_t sightRays() const { return sightRays_; }

  // --- Routines ------------------------------------------------------------------------------------
  engine::Routine StandWatch();
  engine::Routine Patrol();
  engine::Routine AttackTarget();
  engine::Routine ShootTarget();

  static void reflect(engine::TypeBuilder<AI>& t);

 private:
  void findReferences();
  void addVoices();
  engine::Routine spawnOnNextFrame();
  engine::Routine PlayFootSteps();
  /// The stand-watch and patrol step: perception and, when something is seen or heard, the
  /// engagement; true when the caller should await AttackTarget.
  bool lookAround();
  void dropTarget();
  void endEngagement();
  /// What its sight looks for: the target's eyes.
  glm::vec3 targetPoint() const;
  /// What its shots go for: the player's chest, an NPC's eyes, a lean collider itself.
  glm::vec3 aimPoint() const;
  bool targetIsPlayer() const;
  bool belongsToTarget(const engine::GameObject& hit) const;
  bool isOwn(const engine::GameObject& hit) const;
  void keepNearPlayer();
  void stopMoving();
  void turnToward(glm::vec3 point);
  void turnStep();
  void aimFigure();
  /// Degrees between its facing and the direction to the point, level.
  float aimError(glm::vec3 point) const;
  void setAnimState(int state);
  void speak(const std::vector<engine::AssetRef>& clips, float volume, float pitch);
  void voice();
  /// The next patrol point, stepping along the route and back.
  void nextWaypoint(int count);

  int animState_ = 0;
  std::uint64_t sightRays_ = 0;
  int curWayPoint_ = 0;
  bool countBackwards_ = false;
  bool turning_ = false;
  glm::vec3 turnPoint_{0};
  bool started_ = false;
};
