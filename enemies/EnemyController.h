#pragma once
// A scripted enemy of the second family: it stands and fires, or with its companions side-steps
// between bursts (EnemyMovementController), runs to its next point (EnemyRunningController) or
// walks to a firing position (EnemyTakePositionController). It wakes when told that it saw the
// player, shoots him with an instant ray, dies by bullets or a grenade, is blinded by flashbangs
// and reports its death to its level.
#include "enemies/SimpleEnemy.h"

class EnemyMovementController;
class EnemyRunningController;

class EnemyController : public SimpleEnemy {
 public:
  int bulletDamage = 10;
  float fireDurationMin = 1, fireDurationMax = 1.5f;
  float moveDurationMin = 1.5f, moveDurationMax = 2;
  engine::Ref<EnemyMovementController> enemyMovement;
  bool cantMove = false;
  engine::Ref<EnemyRunningController> enemyRunning;
  bool isRunning = false;

  void onStart() override;
  void onUpdate() override;

  void sawPlayerInRange(engine::Ref<engine::GameObject> player) override;
  void hitByFlash(glm::vec3 flashPos) override;
  void fireAtPlayer() override;
  void stopAndFire();
  void startMovingAgain();
  void flashEnemy();
  void removeFlash();
  /// The point-runner arrived: no more running, only aiming.
  void stopRunningAndAim();
  /// Fires every fire speed from `firstDelay` on.
  void startRepeatingFire(float firstDelay);

  static void reflect(engine::TypeBuilder<EnemyController>& t);

 private:
  void stopSideStep();
  void stopEverything() override;
};
