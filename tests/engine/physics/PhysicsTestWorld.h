#pragma once
// Small builders shared by the physics tests.
#include <string>

#include "engine/physics/PhysicsWorld.h"

namespace engine::test {

inline constexpr float kStep = 0.02f;

inline ColliderId addStaticBox(PhysicsWorld& world, glm::vec3 position, glm::vec3 size, int layer = 0,
                               bool trigger = false, std::string tag = {}) {
  ColliderDesc desc;
  desc.shape = ColliderShape::box(size);
  desc.position = position;
  desc.layer = layer;
  desc.isTrigger = trigger;
  desc.tag = std::move(tag);
  return world.createCollider(desc);
}

/// A body with one collider of the given shape; returns the body, the collider through `collider`.
inline BodyId addBody(PhysicsWorld& world, glm::vec3 position, const ColliderShape& shape,
                      bool gravity = true, ColliderId* collider = nullptr, int layer = 0,
                      bool trigger = false) {
  BodyDesc body;
  body.position = position;
  body.useGravity = gravity;
  const BodyId id = world.createBody(body);
  ColliderDesc desc;
  desc.shape = shape;
  desc.body = id;
  desc.layer = layer;
  desc.isTrigger = trigger;
  const ColliderId c = world.createCollider(desc);
  if (collider) *collider = c;
  return id;
}

inline void run(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.step(kStep);
}

}  // namespace engine::test
