#pragma once
// One terrorist: its configuration, its calm behaviour until it is alerted, the per-frame tick
// that moves, aims and fires as its behaviour state asks, and the combat routine of its kind
// that steers that state once alerted (TerroristRoutines.cpp). Hits, death and the ragdoll are
// in TerroristDamage.cpp; setters, aiming and navigation in TerroristMotion.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

class EnemyLocator;
class RemoveBody;

class TerroristController : public engine::Component {
 public:
  // Scenes store both as numbers: the values are fixed.
  enum class Enemies {
    Select = 0,
    Chief = 1,
    Commandor = 2,
    Soldier = 3,
    Ranger = 4,
    Roof = 5,
    rocketLauncher = 6,
    Tactical = 7,
    CustomCover = 8,
    TacticalExpert = 9,
  };
  enum class Behave {
    Select = 0,
    STANDING = 1,
    AIMING_RANDOM = 2,
    AIMING_PLAYER = 3,
    Crouching = 4,
    WALKING = 5,
    RUNING = 6,
    AIMING_WALKING = 7,
    AIMING_WALKING_PLAYER = 8,
    AIMING_RUNING = 9,
    AIMING_RUNING_PLAYER = 10,
    StandingRoof = 11,
    AggressiveBeh = 12,
    TacticalShoot = 13,
    TacticalMove = 14,
    TacticalCover = 15,
    TacticalMoveAndFire = 16,
  };
  using Points = std::vector<engine::Ref<engine::GameObject>>;
  using Sounds = std::vector<engine::AssetRef>;

  engine::Ref<EnemyLocator> HealthLocator;
  float bulletInaccuracy = 0;
  int bulletInaccuracyWhileFlashed = 0;
  float flashTime = 5;
  float initialFlashTime = 5;
  float Health = 100;
  float totalhealth = 100;
  float fireRate = 2;
  float AlertTime = 0;
  int FireClipSize = 15;
  std::string MyName;
  /// The body's renderer whose look the ragdoll takes.
  engine::Ref<engine::Component> CurrentMat;
  bool PingPong = false;
  bool canCrouch = false;
  Enemies TypeOfEnemies = Enemies::Select;
  Behave CurrentBehave = Behave::Select;
  Points WalkingPoints;
  Points AlertPoints;
  Points CoverPoints;
  bool MoveAndFireWaitNext = false;
  int FireBurst = 15;
  std::vector<int> AttackDelay, CoverDelay, FireTime;
  bool OnStartGoCover = false, HideFireAfterCover = false, AttackCoverThenAttack = false;
  std::vector<int> Hide_And_Fire, Up_Down;
  bool isFireWhileRunning = false, AttackToCover_Hide = false, isCoverInOut = false;
  std::vector<int> CoverInOut;
  bool WaitForCoverDelay = false, WaitForAttackDelay = false;
  Points MoveWhileFire;
  int up_down_index = 0, coverCount = 0, Hide_FireCount = 0, AttackingCount = 0;
  engine::Ref<engine::NavMeshAgent> navAgent;
  engine::Ref<engine::Animator> Anim;
  float walkSpeed = 4;
  float _walkSpeedAnim = 0.2f;
  float runSpeed = 10;
  float _runSpeedAnim = 0.8f;
  std::vector<float> StandingAnim;
  float aimingX = 0, aimingY = 0;
  int indexOfStandingAnim = 0;
  bool randomStanding = false;
  engine::Ref<engine::GameObject> player;
  engine::AssetRef bullet;
  engine::Ref<engine::GameObject> bulletSpawnPoint;
  Sounds FireSound, AlertSounds, DeadSound, HitSound, ReloadSound, flashSound;
  engine::Ref<engine::AudioSource> audioSouce;
  engine::Ref<engine::AudioSource> audioController;
  bool GetAlert = true;
  int index = 0;
  bool IsPlayerWalking = false;
  bool isFlashed = false;
  float bulletTime = 0;
  float smoothDelta = 0;
  bool AlertDelayTime = true;
  bool DontGoToAtack = false;
  float valueAimX = 0, valueAimY = 0;
  int walkingIndex = 0, MoveWhileFireIndex = 0, runningIndex = 0, CurrentCoverPoint = 0;
  bool isGoToCover = false;
  bool dead = false;
  engine::AssetRef deadReplacement;
  engine::Ref<engine::GameObject> deadRagdoll;
  engine::Ref<RemoveBody> RemoveBodyComponent;
  glm::vec3 attackerPos2{0}, attackDir2{0};
  engine::Ref<engine::GameObject> myTransform;
  std::uint32_t raymask = 0;
  bool canAlertOther = false;

  /// Shots fired so far (for the built-in player's and tests' reading).
  int shotsFired = 0;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  void setup();
  void getAlert();
  void AlerfSoundWithDelay();
  void MakeEnemyFlash();
  /// Handler of the message "createIconOnActiveMap": puts this terrorist on the first active
  /// radar (its icon goes when it dies, with the object).
  void createIconOnActiveMap();
  void runing(std::string Name);
  void damageHit(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, engine::Ref<engine::GameObject> attacker,
                 bool isPlayer, bool isExplosion, bool isHeadShot);
  void Dead();
  void RagdollInstantiate();
  /// Gives dst the pose of src, part by same-named part.
  static void CopyTransformsRecurse(engine::GameObject& src, engine::GameObject& dst);

  // Animation setters.
  void defaultAnim();
  void stoped();
  void standing();
  void walking();
  void RunningAnim();
  // Aiming.
  void aiming();
  void aimingToPlayer();
  void StandingAimingToPlayer();
  void Standing_Roof_Aiming();
  // Navigation: each sends the agent to the current point of its array and moves the cursor on.
  void SetNavMeshAgentWalkingPoint();
  void SetNavMoveWhileFire();
  void SetAgentCoverPoint();
  void SetAgentAlertPoint();

  /// Where the player should aim at this terrorist (its chest), for the built-in player.
  glm::vec3 aimPoint() const;
  /// Whether the animator says this body is dead (the tick and the setters then do nothing).
  bool animDead() const;

  static void reflect(engine::TypeBuilder<TerroristController>& t);

 private:
  // The tick's parts, in its order.
  void recoverFromFlash(float dt);
  void fireWhenDue(float dt);
  void fireShot();
  void alertByKey();
  void behaviourTick();
  /// The agent is within 0.5 of its destination.
  bool arrived() const;
  /// Agent stopped and `stoped`.
  void halt();
  /// "VerAimAngle" and "HorAimAngle" fading to 0 over the first second of play.
  void decayAim();
  /// Turns toward the player by 10 × frame time; `level` keeps it upright.
  void turnTowardPlayer(bool level);
  glm::vec3 targetPosition() const;
  void setBool(const char* name, bool value) const;
  void setFloat(const char* name, float value) const;
  bool getBool(const char* name) const;
  void trigger(const char* name) const;
  /// One random clip of the list once on the voice source (nothing for an empty list).
  void playRandom(const Sounds& clips);
  enum class Order { Sent, Missing, Unchanged };
  /// Sends the agent to the point at the cursor unless it is already headed there; a point that
  /// is not there is Missing (logged), and the caller moves its cursor past it.
  Order orderTo(const Points& points, int& cursor, const char* listName);
  void startCombatRoutine();

  // The routines (TerroristRoutines.cpp).
  engine::Routine _roaming();
  engine::Routine _reload_and_shoot();
  engine::Routine _roaming_standing_shooting();
  engine::Routine _standing_shooting();
  engine::Routine RocketLauncherBehaviour();
  engine::Routine AggressiveBehaviour();
  engine::Routine TacticalExpertStatic();
  engine::Routine MoveStaticAndFire();
  engine::Routine TacticalEnemyBehaviour();
  engine::Routine TacticalCoverInOut();
  engine::Routine CoverThenAlertAndAttack();
  // Their common steps.
  void reloadSound();
  engine::Routine reload(double seconds);
  engine::Routine waitForAttackArrival();
  engine::Routine waitForCoverArrival();
  /// A whole number of seconds drawn from a pair [low, high) of the tables (low when equal).
  int secondsOf(const std::vector<int>& pair, const char* tableName);
  /// The table's entry at the cursor, 0 (with one warning) when the table is too short.
  int entryAt(const std::vector<int>& table, int cursor, const char* tableName);
  static int advanceCyclically(int cursor, const std::vector<int>& table);
  /// A whole number of seconds from low to high, both included.
  int secondsBetween(int low, int high);

  bool warnedTables_ = false;
};
