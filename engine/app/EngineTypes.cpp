/*
 * Registers two component types, Spinner and Counter, by name in the world's registry.
 */
#include "engine/app/Application.h"
#include "engine/app/SandboxComponents.h"
#include "engine/core/World.h"

namespace engine {

void registerEngineTypes(World& world) {
  Registry& r = world.registry();
  r.add<Spinner>("Spinner");
  r.add<Counter>("Counter");
}

}  // namespace engine
