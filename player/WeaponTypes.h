#pragma once
// Registers the weapon types that the hub's registration does not: pools, effects, the weapon
// pivot and the showroom gun.
namespace engine {
class World;
}

void registerWeaponTypes(engine::World& world);
