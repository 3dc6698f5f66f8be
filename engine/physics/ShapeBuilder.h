#pragma once
// Turns a ColliderShape into a Bullet shape, fixing what can be fixed and refusing the rest.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// A Bullet shape with the mesh buffers it points into (empty for primitives).
struct BuiltShape {
  std::vector<int> indices;
  std::vector<btScalar> vertices;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::unique_ptr<btCollisionShape> shape;
};

/// Checks a description: negative sizes are mirrored, degenerate ones raised to a minimum, and a
/// non-finite value is refused with a log line naming `where`.
std::optional<ColliderShape> sanitizeShape(const ColliderShape& shape, std::string_view where);

/// Builds the Bullet shape of an already sanitised description. Mesh triangles with an index past
/// the vertices or a non-finite vertex are skipped and logged; a mesh left without any is refused.
std::unique_ptr<BuiltShape> buildShape(const ColliderShape& shape, std::string_view where);

/// Volume of a primitive (meshes count as 0); weights the centre of mass of a compound body.
float shapeVolume(const ColliderShape& shape);

}  // namespace engine
