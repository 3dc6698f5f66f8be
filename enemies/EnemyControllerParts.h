#pragma once
// The optional companions of EnemyController on the same object: side-stepping between its place
// and a far point, running from point to point, and walking to one firing position.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

class EnemyController;

class EnemyMovementController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> maxMoveTo;
  glm::vec3 initialPos{0};
  float movementSpeed = 1;
  float startWait = 0;
  bool canMove = false;
  bool isMoveRight = false;
  glm::vec3 targetPos{0};

  void onStart() override;
  void onUpdate() override;

  /// Waits `startWait`, then side-steps.
  void startRoutineAfterWait();
  void startMoving();
  /// Still, both walk animations off, its pending calls and routines dropped.
  void stopMoving();

  static void reflect(engine::TypeBuilder<EnemyMovementController>& t);

 private:
  engine::Routine waitThenMove();
  void setBool(const char* name, bool value) const;
  glm::vec3 farPos_{0};
};

class EnemyRunningController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> moveToPoints;
  int currentPointIndex = 0;
  float firstRunDelay = 0;

  void onStart() override;
  /// On to the next point (the first again after the last), then aims from there.
  void moveToNextPoint();

  static void reflect(engine::TypeBuilder<EnemyRunningController>& t);

 private:
  engine::Routine run();
  std::vector<glm::vec3> points_;
};

class EnemyTakePositionController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> positionToTake;
  bool moveRight = false;
  float movementSpeed = 1;
  float startWaitTime = 0;
  glm::vec3 initialPos{0};

  /// Walks aiming to its firing position and starts firing there.
  void takePosition();
  /// Records where it stands and takes up the walk animation without moving.
  void startPosition();

  static void reflect(engine::TypeBuilder<EnemyTakePositionController>& t);

 private:
  engine::Routine moveRoutine();
  engine::Routine startRoutineBody();
};
