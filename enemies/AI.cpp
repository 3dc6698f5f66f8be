#include "enemies/AI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AI::createIconOnActiveMap() {
  iconRequested = true;
  engine::logInfo("AI on \"" + gameObject().name() + "\": map icon requested; the mini-map is not available yet");
}

void AI::reflect(engine::TypeBuilder<AI>& t) {
  t.field("enemyType", &AI::enemyType)
      .field("iconRequested", &AI::iconRequested)
      .method("createIconOnActiveMap", &AI::createIconOnActiveMap);
}
