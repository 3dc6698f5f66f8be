/*
 * Implements the factories that fill a ColliderShape for each shape type, and the rule that merges
 * two material values. Fields a factory does not set keep the defaults of the struct.
 */
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <utility>

namespace engine {

float combineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
  // The enum's order is the priority: Average with Multiply picks Multiply, so 0.5 and 0.4 give
  // 0.2, whichever side asked for it.
  switch (std::max(modeA, modeB)) {
    case MaterialCombine::Average: return 0.5f * (a + b);
    case MaterialCombine::Minimum: return std::min(a, b);
    case MaterialCombine::Multiply: return a * b;
    case MaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only by a value outside the enum, which is treated as Average.
  return 0.5f * (a + b);
}

ColliderShape ColliderShape::box(glm::vec3 size, glm::vec3 center) {
  ColliderShape s;
  s.type = ShapeType::Box;
  s.size = size;
  s.center = center;
  return s;
}

ColliderShape ColliderShape::sphere(float radius, glm::vec3 center) {
  ColliderShape s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

ColliderShape ColliderShape::capsule(float radius, float height, Axis axis, glm::vec3 center) {
  ColliderShape s;
  s.type = ShapeType::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = axis;
  s.center = center;
  return s;
}

// Shares ownership of the triangles instead of copying them.
ColliderShape ColliderShape::triangleMesh(std::shared_ptr<const TriangleMesh> mesh) {
  ColliderShape s;
  s.type = ShapeType::Mesh;
  s.mesh = std::move(mesh);
  return s;
}

}  // namespace engine
