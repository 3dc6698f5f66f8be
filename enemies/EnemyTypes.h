#pragma once
// The soldier NPCs' component types and those of the grenades and explosives that hurt them.
namespace engine {
class World;
}

void registerEnemyTypes(engine::World& world);
