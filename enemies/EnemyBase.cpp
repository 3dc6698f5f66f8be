#include "enemies/EnemyBase.h"

#include "engine/core/Log.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"

void EnemyBase::takeHit(int hitStrength, engine::Ref<engine::GameObject> /*enemyObj*/, glm::vec3 /*direction*/) {
  if (isDead) return;
  HP -= hitStrength;
  if (HP > 0) return;
  isDead = true;
  cancelInvoke();
  stopAllRoutines();
  LevelController* level = levelController.get();
  if (!level)
    if (GameController* gc = GameController::instance.get()) level = gc->level.get();
  if (!level) {
    engine::logWarning("EnemyBase on \"" + gameObject().name() + "\": no level to report the kill to");
    return;
  }
  level->EnemyKilled(&gameObject());
}

void EnemyBase::reflect(engine::TypeBuilder<EnemyBase>& t) {
  t.field("HP", &EnemyBase::HP)
      .field("isDead", &EnemyBase::isDead)
      .field("levelController", &EnemyBase::levelController)
      .method("takeHit", &EnemyBase::takeHit);
}
