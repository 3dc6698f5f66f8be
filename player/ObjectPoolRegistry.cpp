/*
 * Keeps pools of inactive copies and hands them out round robin by a cursor. Spawning does not ask
 * whether a copy is still in use, and recycling does not move the cursor, so the order of slots
 * alone decides which copy comes next. A PooledLifetime on a copy gets its pool's index when the
 * pool is filled, starts its timer when the copy is enabled, and returns the copy through the
 * shared instance.
 */
#include "player/ObjectPoolRegistry.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void ObjectPoolRegistry::onCreate() {
  if (!instance) instance = this;
}

void ObjectPoolRegistry::onStart() { FillPools(); }

void ObjectPoolRegistry::onDestroy() {
  // Only the registered one clears the reference, so destroying a second registry leaves the first
  // reachable.
  if (instance.get() == this) instance.reset();
}

void ObjectPoolRegistry::FillPools() {
  for (std::size_t i = 0; i < objRegistry.size(); ++i) {
    ObjectPool& p = objRegistry[i];
    // A pool that already has copies is not topped up, even if poolSize has grown since.
    if (!p.pooledObjs.empty() || p.obj.empty()) continue;
    if (p.poolSize < 1) {
      engine::logWarning("ObjectPoolRegistry on \"" + gameObject().name() + "\": pool " + std::to_string(i) +
                         " has size " + std::to_string(p.poolSize) + "; it stays empty");
      continue;
    }
    engine::GameObject& parent = world().createObject("Pool" + std::to_string(i) + " " + p.obj.name, &gameObject());
    p.poolParent = &parent;
    p.nextActive = 0;
    for (int n = 0; n < p.poolSize; ++n) {
      engine::GameObject* copy = world().instantiate(p.obj.name, transform().position(), glm::quat(1, 0, 0, 0), &parent);
      if (!copy) break;  // the engine named the missing template
      copy->setActive(false);
      // The index is the position in objRegistry, so reordering the pools after filling would send
      // copies back to the wrong one.
      if (auto* life = copy->getComponent<PooledLifetime>()) life->objRegIndex = static_cast<int>(i);
      p.pooledObjs.emplace_back(copy);
    }
  }
}

ObjectPool* ObjectPoolRegistry::pool(int objRegIndex, const char* operation) {
  if (objRegIndex < 0 || objRegIndex >= static_cast<int>(objRegistry.size())) {
    engine::logWarning(std::string("ObjectPoolRegistry.") + operation + ": no pool " + std::to_string(objRegIndex) +
                       " (there are " + std::to_string(objRegistry.size()) + ")");
    return nullptr;
  }
  return &objRegistry[objRegIndex];
}

engine::Ref<engine::GameObject> ObjectPoolRegistry::SpawnPooledObj(int objRegIndex, glm::vec3 spawnPosition,
                                                                   glm::quat spawnRotation) {
  ObjectPool* p = pool(objRegIndex, "SpawnPooledObj");
  if (!p) return nullptr;
  // Covers a spawn that comes before start, or a pool added after it.
  if (p->pooledObjs.empty()) FillPools();
  if (p->pooledObjs.empty()) {
    engine::logWarning("ObjectPoolRegistry.SpawnPooledObj: pool " + std::to_string(objRegIndex) + " (" +
                       p->obj.text() + ") has no copies");
    return nullptr;
  }
  const int count = static_cast<int>(p->pooledObjs.size());
  // nextActive is a reflected field and can hold any value, so it is brought into range before it
  // indexes the copies.
  if (p->nextActive < 0 || p->nextActive >= count) p->nextActive = 0;
  engine::GameObject* obj = p->pooledObjs[p->nextActive].get();
  // With 8 copies, a cursor at 7 hands out the last one and wraps to 0. It moves before the null
  // check, so a destroyed copy costs one failed spawn per round and does not block the pool.
  p->nextActive = (p->nextActive + 1) % count;
  if (!obj) return nullptr;  // destroyed by someone else; its slot stays empty
  // Reused while still in flight: it restarts from the hand, so hide it first to rerun its
  // enable step (fuses and lifetimes start again).
  obj->setActive(false);
  // The pose is set while the copy is inactive, so its enable step already sees the new place.
  obj->transform().setPosition(spawnPosition);
  obj->transform().setRotation(spawnRotation);
  obj->setActive(true);
  if (p->ignorePlayerCollision) ignorePlayerCollision(*obj);
  return obj;
}

void ObjectPoolRegistry::RecyclePooledObj(int objRegIndex, engine::Ref<engine::GameObject> obj) {
  ObjectPool* p = pool(objRegIndex, "RecyclePooledObj");
  engine::GameObject* o = obj.get();
  if (!p || !o) return;
  if (engine::GameObject* parent = p->poolParent.get()) o->setParent(parent, true);
  o->setActive(false);
}

void ObjectPoolRegistry::ignorePlayerCollision(engine::GameObject& obj) {
  auto* physics = obj.world().service<engine::PhysicsLayer>();
  engine::GameObject* player = obj.world().findWithTag("Player");
  if (!physics || !player) return;
  const auto mine = obj.getComponentsInChildren<engine::Collider>();
  const auto theirs = player->getComponentsInChildren<engine::Collider>();
  for (engine::Collider* a : mine)
    for (engine::Collider* b : theirs) physics->ignoreCollision(*a, *b, true);
}

void ObjectPoolRegistry::reflect(engine::TypeBuilder<ObjectPoolRegistry>& t) {
  t.field("objRegistry", &ObjectPoolRegistry::objRegistry)
      .method("FillPools", &ObjectPoolRegistry::FillPools)
      .method("SpawnPooledObj", &ObjectPoolRegistry::SpawnPooledObj)
      .method("RecyclePooledObj", &ObjectPoolRegistry::RecyclePooledObj);
}

void PooledLifetime::onEnable() {
  // A timer left from an earlier use would cut the new one short: with a lifetime of 10, a copy
  // reused after 7 seconds would vanish 3 seconds later.
  cancelInvoke("recycle");
  if (lifetime > 0) invoke("recycle", lifetime);
}

void PooledLifetime::recycle() {
  if (ObjectPoolRegistry* registry = ObjectPoolRegistry::instance.get())
    registry->RecyclePooledObj(objRegIndex, &gameObject());
  else
    gameObject().setActive(false);
}
