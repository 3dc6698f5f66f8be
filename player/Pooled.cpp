#include "player/Pooled.h"

#include "enemies/NamedCall.h"
#include "engine/core/World.h"

void returnToPool(engine::GameObject& object, int objectPoolIndex) {
  engine::World& world = object.world();
  if (objectPoolIndex == 0) {
    world.destroy(object);
    return;
  }
  engine::Component* pools = findComponentOfType(world, "ObjectPoolRegistry");
  if (!pools || !callOperation(*pools, "RecyclePooledObj", engine::Json::array({objectPoolIndex, "obj"}), {&object, nullptr}))
    object.setActive(false);  // no pool to go back to: it waits hidden to be reused
}
