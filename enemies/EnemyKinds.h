#pragma once
// The kind components of EnemyBase, one beside it on the same object: what the enemy does once
// it is woken. All of them turn toward the target while `canLookAtPlayer` and fire through the
// "Fire" loop; the strafer side-steps between two points, the runner runs from point to point, the
// hider crouches behind cover and comes up to fire.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

class EnemyBase;

class EnemyKind : public engine::Component {
 public:
  bool canLookAtPlayer = false;
  engine::Ref<EnemyBase> enemyBase;

  void onEnable() override;
  void onUpdate() override;

  /// One shot of the enemy, and the next after its fire speed.
  void Fire();
  /// The cycle that waking starts.
  virtual void startCycle() = 0;
  /// Death: no more turning, no pending calls or routines.
  virtual void stopForDeath();
  /// Blinded: the same, but a side-step under way goes on.
  void stopForFlash();
  /// The flash wore off: the plain firing loop, facing the target.
  void resumeFiring();

 protected:
  /// The enemy's fire speed, or a second without its EnemyBase.
  float fireSpeed() const;
  void setBool(const char* name, bool value) const;
  template <class K>
  static void reflectKind(engine::TypeBuilder<K>& t);
};

class EnemyStationary : public EnemyKind {
 public:
  void startCycle() override;
  static void reflect(engine::TypeBuilder<EnemyStationary>& t);
};

class EnemyStrafer : public EnemyKind {
 public:
  float strafeSpeed = 1;
  float fireIntervalMin = 0, fireIntervalMax = 0;
  float strafIntervalMin = 0, strafIntervalMax = 0;
  glm::vec3 initialPos{0};
  engine::Ref<engine::GameObject> maxMoveToPos;
  bool isMoveRight = false;
  float startWait = 0;
  glm::vec3 targetPos{0};
  bool canMove = false;

  void onEnable() override;
  void onUpdate() override;
  void startCycle() override;
  void stopForDeath() override;
  void startStrafing();
  void stopStraffing();

  static void reflect(engine::TypeBuilder<EnemyStrafer>& t);

 private:
  void startWalkAnimation() const;
  // The far point as it stood when enabled: a child point travels with the enemy.
  glm::vec3 farPos_{0};
};

class EnemyRunner : public EnemyKind {
 public:
  std::vector<engine::Ref<engine::GameObject>> moveToPoints;
  int currentPointIndex = 0;
  float startDelay = 0;
  float stayTimeMin = 0, stayTimeMax = 0;
  bool stopAtLast = false;

  void onEnable() override;
  void startCycle() override;
  void stopForDeath() override;
  /// Where the runner's points are, entry 0 its own place when enabled.
  const std::vector<glm::vec3>& points() const { return points_; }

  static void reflect(engine::TypeBuilder<EnemyRunner>& t);

 private:
  engine::Routine run(float firstWait);
  // Points as they stood when first enabled: child points travel with the runner.
  std::vector<glm::vec3> points_;
  bool pointsTaken_ = false;
};

class EnemyHider : public EnemyKind {
 public:
  float hideTimeMin = 0, hideTimeMax = 0;
  float fireTimeMin = 0, fireTimeMax = 0;

  void startCycle() override;
  void hideBehind();
  void comeOutAndFire();

  static void reflect(engine::TypeBuilder<EnemyHider>& t);

 private:
  /// Crouched, its hit boxes go down with it behind the cover.
  void lowerHitBoxes(bool lowered);
  bool lowered_ = false;
};
