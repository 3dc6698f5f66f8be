#pragma once
// The scene's pools of reusable objects: thrown grenades, shell cases, bullet marks and impact
// puffs. Each pool is filled once at start with inactive copies of its template; spawning takes
// the copy at the cursor and moves the cursor on, so with every copy in use the oldest is reused
// rather than a new object made mid-fight.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

struct ObjectPool {
  /// What each copy is made from ("template:grenade_thrown").
  engine::AssetRef obj;
  int poolSize = 8;
  /// The copy the next spawn takes.
  int nextActive = 0;
  /// Copies never collide with the player's capsule (shells, thrown bodies leaving the hand).
  bool ignorePlayerCollision = false;
  // Filled at start.
  engine::Ref<engine::GameObject> poolParent;
  std::vector<engine::Ref<engine::GameObject>> pooledObjs;

  static void reflect(engine::FieldSetBuilder<ObjectPool>& b) {
    b.field("obj", &ObjectPool::obj)
        .field("poolSize", &ObjectPool::poolSize)
        .field("nextActive", &ObjectPool::nextActive)
        .field("ignorePlayerCollision", &ObjectPool::ignorePlayerCollision);
  }
};

class ObjectPoolRegistry : public engine::Component {
 public:
  std::vector<ObjectPool> objRegistry;
  /// The scene's registry: the first one created.
  static inline engine::Ref<ObjectPoolRegistry> instance;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  /// Fills every pool that is still empty (start does it; tests and late pools may call it).
  void FillPools();
  /// The copy at the pool's cursor, active at the pose; null (logged) for a bad index or an
  /// empty pool.
  engine::Ref<engine::GameObject> SpawnPooledObj(int objRegIndex, glm::vec3 spawnPosition, glm::quat spawnRotation);
  /// Puts a copy back under its pool, inactive.
  void RecyclePooledObj(int objRegIndex, engine::Ref<engine::GameObject> obj);

  /// Makes every collider of `obj` ignore the player's colliders (the object tagged "Player").
  static void ignorePlayerCollision(engine::GameObject& obj);

  static void reflect(engine::TypeBuilder<ObjectPoolRegistry>& t);

 private:
  ObjectPool* pool(int objRegIndex, const char* operation);
};

/// On a pooled copy: hands it back to its pool `lifetime` seconds after it was spawned (shells,
/// bullet marks, impact puffs). 0 keeps it until the pool reuses it.
class PooledLifetime : public engine::Component {
 public:
  float lifetime = 0;
  /// Written by the registry when it fills the pool.
  int objRegIndex = 0;

  void onEnable() override;
  void recycle();

  static void reflect(engine::TypeBuilder<PooledLifetime>& t) {
    t.field("lifetime", &PooledLifetime::lifetime)
        .field("objRegIndex", &PooledLifetime::objRegIndex)
        .method("recycle", &PooledLifetime::recycle);
  }
};
