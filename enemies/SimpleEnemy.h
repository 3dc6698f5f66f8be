#pragma once
// What the two families of scripted enemies (EnemyBase with its kinds, EnemyController with its
// companions) have in common: hit points, the player as target, the instant-ray shot, their hit
// boxes, the flash blindness and the bodies they leave. Each family adds its own cycle.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "enemies/GameLayers.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

class GameController;
class LevelController;

class SimpleEnemy : public engine::Component {
 public:
  int HP = 100;
  bool isDead = false;
  bool isFlashed = false;
  bool hasRagdoll = false;
  bool isAboveGround = false;
  float fireSpeed = 1;
  /// Everything but the movement capsules that queries skip anyway.
  std::uint32_t enemyShootLayerMask = ~layers::mask({layers::kIgnoreRaycast});
  engine::Ref<engine::GameObject> bulletPoint;
  engine::Ref<engine::GameObject> centerPoint;
  engine::AssetRef fireSound;
  std::vector<engine::Ref<engine::Collider>> colliders;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> target;
  engine::Ref<LevelController> levelController;
  float flashDuration = 0;

  /// Wakes the enemy with the player as its target.
  virtual void sawPlayerInRange(engine::Ref<engine::GameObject> player) = 0;
  /// A bullet; death at 0 hit points or below.
  void takeHit(int hitStrength, engine::Ref<engine::GameObject> enemyObj, glm::vec3 direction);
  void hitByGrenade(float damage, glm::vec3 grenadePos);
  virtual void hitByFlash(glm::vec3 flashPos) = 0;
  virtual void fireAtPlayer() = 0;

  /// Blindness from a flashbang at distance `d`: 10 s near it or on level 5, shorter further out.
  static float flashDurationAt(float d, int levelNumber);
  /// Hit points a grenade takes at distance `d`: all of a soldier's close by, none beyond its reach.
  static int grenadeLossAt(float d);
  static constexpr float kGrenadeReach = 8;

  /// Where the player should aim at this enemy (its chest), for the built-in player.
  glm::vec3 aimPoint() const;
  /// How many shots reached the player (for the built-in player's and tests' reading).
  int shotsLanded() const { return shotsLanded_; }
  /// Turns toward the target by 10 × frame time (level unless above ground).
  void turnTowardTarget(float dt);
  /// The scene's game controller, through the level when it has one.
  GameController* gameController() const;

  // Movement shared by the kinds and companions, which move their object without physics.
  /// `step` units from `from` toward `to`, stopping there; a step that is not a positive number
  /// (bad scene values) moves nothing.
  static glm::vec3 stepToward(glm::vec3 from, glm::vec3 to, float step);
  /// Turns the object at once to face the point, level.
  static void faceLevel(engine::Transform& t, glm::vec3 point);
  /// One frame of side-stepping between the start and the far point at `speed`: close to the
  /// goal, the goal swaps ends and the walk animation turns round.
  static void sideStep(engine::Component& mover, glm::vec3& targetPos, glm::vec3 initialPos, glm::vec3 farPos,
                       bool& isMoveRight, float speed);
  /// Sets a parameter of the animator on the component's object, if it has one.
  static void setAnimBool(const engine::Component& c, const char* name, bool value);

 protected:
  /// Dead: every move, shot and scheduled call of the kind ends.
  virtual void stopEverything() = 0;
  /// The animator taken from the object; "IdleUnAware" at a random point, and the hit boxes off
  /// when the body is a ragdoll's.
  void setUpBody();
  /// One ray shot along the enemy's forward; what it hit first (own parts left out).
  struct Shot {
    engine::GameObject* hit = nullptr;
    bool hitPlayer = false;
  };
  std::optional<Shot> castShot() const;
  /// Damage to the player who was hit, if it is him.
  void damagePlayer(const Shot& shot, int damage);
  /// Sound at the target, the muzzle flash and the "Fire" trigger.
  void showShot();
  /// Faces a random point on the ground at once (blinded, it no longer knows where he is).
  void faceRandomPoint();
  /// Bullet death of the body: a ragdoll pushed where it was hit, or the death animation.
  void dieByBulletBody(engine::GameObject* enemyObj, glm::vec3 direction);
  /// Grenade death of the body: root motion and one of the two grenade deaths.
  void dieByGrenadeBody();
  void setCollidersEnabled(bool enabled);
  void reportKill();
  engine::Animator* anim() const { return animator.get(); }
  void setBool(const char* name, bool value) const;
  void trigger(const char* name) const;
  /// Fields and operations shared by both families.
  template <class T>
  static void reflectShared(engine::TypeBuilder<T>& t);

  int shotsLanded_ = 0;
};

template <class T>
void SimpleEnemy::reflectShared(engine::TypeBuilder<T>& t) {
  t.field("HP", &T::HP)
      .field("isDead", &T::isDead)
      .field("isFlashed", &T::isFlashed)
      .field("hasRagdoll", &T::hasRagdoll)
      .field("isAboveGround", &T::isAboveGround)
      .field("fireSpeed", &T::fireSpeed)
      .field("enemyShootLayerMask", &T::enemyShootLayerMask)
      .field("bulletPoint", &T::bulletPoint)
      .field("centerPoint", &T::centerPoint)
      .field("fireSound", &T::fireSound)
      .field("colliders", &T::colliders)
      .field("animator", &T::animator)
      .field("target", &T::target)
      .field("levelController", &T::levelController)
      .field("flashDuration", &T::flashDuration)
      .method("sawPlayerInRange", static_cast<void (T::*)(engine::Ref<engine::GameObject>)>(&T::sawPlayerInRange))
      .method("takeHit", static_cast<void (T::*)(int, engine::Ref<engine::GameObject>, glm::vec3)>(&T::takeHit))
      .method("hitByGrenade", static_cast<void (T::*)(float, glm::vec3)>(&T::hitByGrenade))
      .method("hitByFlash", static_cast<void (T::*)(glm::vec3)>(&T::hitByFlash))
      .method("fireAtPlayer", static_cast<void (T::*)()>(&T::fireAtPlayer));
}
