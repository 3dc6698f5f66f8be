#include "enemies/AI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/MiniMap.h"

void AI::createIconOnActiveMap() {
  // A soldier that also carries its own radar marker is put on the map by it; registering twice
  // keeps one icon.
  engine::ui::MiniMap* map = world().findObjectOfType<engine::ui::MiniMap>();
  if (!map) {
    engine::logWarning("AI on \"" + gameObject().name() + "\": no active mini-map to show its icon on");
    return;
  }
  map->registerObject(gameObject());
}

void AI::reflect(engine::TypeBuilder<AI>& t) {
  t.field("enemyType", &AI::enemyType)
      .method("createIconOnActiveMap", &AI::createIconOnActiveMap);
}
