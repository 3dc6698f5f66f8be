/*
 * Makes Bullet shapes from collider descriptions in two stages. sanitizeShape returns a corrected
 * copy, or nothing when a value cannot be used; buildShape then creates a primitive, or filters a
 * triangle mesh into buffers stored beside the shape. The second stage does not check sizes or the
 * mesh pointer again, so it has to be given the result of the first.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// Below this a box side or a radius is a sliver Bullet cannot collide reliably.
constexpr float kMinExtent = 1e-3f;
// Bullet's default collision margin, kept smaller than thin boxes so they keep their size.
constexpr float kBoxMargin = 0.04f;

void warn(std::string_view where, const std::string& what) {
  std::string line = "physics: ";
  line.append(where).append(": ").append(what);
  logWarning(line);
}

// Turns -2 into 2 and 0 into 0.001. A NaN would come through unchanged, so callers test for finite
// values first.
float fixExtent(float v) { return std::max(std::fabs(v), kMinExtent); }

std::unique_ptr<btCollisionShape> primitive(const ColliderShape& s) {
  switch (s.type) {
    case ShapeType::Box: {
      const glm::vec3 half = s.size * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin is at most half the smallest half extent. A box 0.1 thick has a half extent of
      // 0.05 and gets 0.025; one that is 1 thick on its thinnest side gets the full 0.04.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case ShapeType::Capsule: {
      // The height runs from tip to tip, while Bullet wants only the part between the cap centres.
      // Height 2 with radius 0.5 leaves 1; height 0.5 with the same radius is clamped to 0, which
      // is a sphere.
      const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
      switch (s.axis) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        case Axis::Y: return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      }
      break;
    }
    case ShapeType::Mesh: break;
  }
  return nullptr;
}

}  // namespace

std::optional<ColliderShape> sanitizeShape(const ColliderShape& in, std::string_view where) {
  ColliderShape s = in;
  if (!isFinite(s.center)) {
    warn(where, "refused a non-finite shape centre " + describe(s.center));
    return std::nullopt;
  }
  switch (s.type) {
    case ShapeType::Box:
      if (!isFinite(s.size)) {
        warn(where, "refused a non-finite box size " + describe(s.size));
        return std::nullopt;
      }
      s.size = glm::vec3(fixExtent(s.size.x), fixExtent(s.size.y), fixExtent(s.size.z));
      break;
    case ShapeType::Sphere:
    case ShapeType::Capsule:
      // A sphere's height is tested too, so a non-finite one refuses the sphere although its shape
      // never uses it.
      if (!isFinite(s.radius) || !isFinite(s.height)) {
        warn(where, "refused a non-finite radius or height");
        return std::nullopt;
      }
      s.radius = fixExtent(s.radius);
      // Height needs no minimum: at 0 the two caps still give the capsule its size.
      s.height = std::fabs(s.height);
      break;
    case ShapeType::Mesh:
      if (!s.mesh) {
        warn(where, "refused a mesh shape without a mesh");
        return std::nullopt;
      }
      break;
  }
  return s;
}

std::unique_ptr<BuiltShape> buildShape(const ColliderShape& s, std::string_view where) {
  auto built = std::make_unique<BuiltShape>();
  if (s.type != ShapeType::Mesh) {
    built->shape = primitive(s);
    return built;
  }
  const TriangleMesh& mesh = *s.mesh;
  const std::size_t count = mesh.vertices.size();
  std::size_t pastEnd = 0, nonFinite = 0;
  // Comparing i + 2 avoids subtracting from an unsigned size that may be 0. Seven indices give
  // triangles at 0 and 3, and the last index is reported below.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // The range test has to come first, because the finite test reads the vertices at these
    // indices.
    if (a >= count || b >= count || c >= count) {
      ++pastEnd;
      continue;
    }
    if (!isFinite(mesh.vertices[a]) || !isFinite(mesh.vertices[b]) || !isFinite(mesh.vertices[c])) {
      ++nonFinite;
      continue;
    }
    built->indices.insert(built->indices.end(),
                          {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (pastEnd > 0)
    warn(where, "skipped " + std::to_string(pastEnd) + " mesh triangles with an index past the " +
                    std::to_string(count) + " vertices");
  if (nonFinite > 0)
    warn(where, "skipped " + std::to_string(nonFinite) + " mesh triangles with a non-finite vertex");
  if (mesh.indices.size() % 3 != 0)
    warn(where, "ignored " + std::to_string(mesh.indices.size() % 3) +
                    " trailing mesh indices that make no triangle");
  if (built->indices.empty()) {
    warn(where, "refused a mesh without a valid triangle");
    return nullptr;
  }
  // Vertices are copied in full, unused ones included, so the triangle indices stay right without
  // renumbering.
  built->vertices.reserve(count * 3);
  for (const glm::vec3& v : mesh.vertices) {
    // No triangle uses such a vertex; zero keeps NaN out of the buffer Bullet is handed.
    const glm::vec3 safe = isFinite(v) ? v : glm::vec3(0.0f);
    built->vertices.insert(built->vertices.end(), {safe.x, safe.y, safe.z});
  }
  // Bullet keeps raw pointers into both vectors, so they must not grow or be reassigned from here
  // on. BuiltShape declares the buffers first and the shape last, which destroys the shape before
  // the data it reads.
  built->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(built->indices.size() / 3), built->indices.data(),
      static_cast<int>(3 * sizeof(int)), static_cast<int>(count), built->vertices.data(),
      static_cast<int>(3 * sizeof(btScalar)));
  built->shape = std::make_unique<btBvhTriangleMeshShape>(built->meshInterface.get(), true);
  return built;
}

float shapeVolume(const ColliderShape& s) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (s.type) {
    case ShapeType::Box: return s.size.x * s.size.y * s.size.z;
    case ShapeType::Sphere: return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
    case ShapeType::Capsule: {
      const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
      // Cylinder plus the two caps as one sphere: radius 0.5 and height 2 give 0.785 * (1 +
      // 0.667), about 1.309.
      return pi * s.radius * s.radius * (cylinder + 4.0f / 3.0f * s.radius);
    }
    case ShapeType::Mesh: return 0.0f;
  }
  return 0.0f;
}

}  // namespace engine
