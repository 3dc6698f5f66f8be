#pragma once
// Registers the gameplay subsystem's types, enumerations and statics with the world, so scenes,
// buttons, delayed calls and scenarios reach them by their design names.
namespace engine {
class World;
}

void registerGameplayTypes(engine::World& world);
