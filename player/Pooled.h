#pragma once
// Where a spent throwable or explosive goes: back to its pool in the scene's ObjectPoolRegistry
// (pool 0 means it was a one-off and is removed).
namespace engine {
class GameObject;
}

void returnToPool(engine::GameObject& object, int objectPoolIndex);
