/*
 * Fills the given world's registry with component types under fixed string names, plus one static
 * field.
 */
#include "player/WeaponTypes.h"

#include "engine/core/World.h"
#include "player/GunRotationcontroller.h"
#include "player/ObjectPoolRegistry.h"
#include "player/WeaponEffects.h"
#include "player/WeaponPivot.h"

void registerWeaponTypes(engine::World& world) {
  engine::Registry& r = world.registry();
  r.add<ObjectPoolRegistry>("ObjectPoolRegistry");
  r.add<PooledLifetime>("PooledLifetime");
  r.add<WeaponEffects>("WeaponEffects");
  r.add<WeaponPivot>("WeaponPivot");
  r.add<GunRotationcontroller>("GunRotationcontroller");
  // Passes the static's address rather than its current value, so no instance need be set yet.
  r.staticField("ObjectPoolRegistry.instance", &ObjectPoolRegistry::instance);
}
