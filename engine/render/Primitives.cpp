// Generated primitives. Texture directions follow a viewer outside the surface: u grows to
// their right and v upwards, which in a left-handed world means tangent × bitangent = −normal.
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kHalfPi = 1.57079632679f;

std::uint32_t addVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.vertices.push_back(Vertex{p, n, uv});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle unless it has no area (the pole rows of spheres and cones).
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 e = glm::cross(m.vertices[b].position - m.vertices[a].position,
                                 m.vertices[c].position - m.vertices[a].position);
  if (glm::dot(e, e) < 1e-14f) return;
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Two triangles over the corners p0 (u0 v0), p1 (u1 v0), p2 (u1 v1), p3 (u0 v1).
void addQuadIndices(MeshData& m, std::uint32_t p0, std::uint32_t p1, std::uint32_t p2,
                    std::uint32_t p3) {
  addTriangle(m, p0, p2, p1);
  addTriangle(m, p0, p3, p2);
}

// A flat rectangle with normal n whose texture "up" is s.
void addFace(MeshData& m, const glm::vec3& center, const glm::vec3& n, const glm::vec3& s,
             float halfWidth, float halfHeight) {
  const glm::vec3 t = glm::cross(n, s);
  const glm::vec3 dx = t * halfWidth;
  const glm::vec3 dy = s * halfHeight;
  const auto p0 = addVertex(m, center - dx - dy, n, {0, 0});
  const auto p1 = addVertex(m, center + dx - dy, n, {1, 0});
  const auto p2 = addVertex(m, center + dx + dy, n, {1, 1});
  const auto p3 = addVertex(m, center - dx + dy, n, {0, 1});
  addQuadIndices(m, p0, p1, p2, p3);
}

// A point on a surface of revolution around Y at angle phi (u grows to an outside viewer's right).
glm::vec3 around(float radius, float y, float phi) {
  return {-radius * std::sin(phi), y, radius * std::cos(phi)};
}

struct ProfilePoint {
  float radius;
  float y;
  float normalRadial;  // the normal in the profile plane
  float normalY;
  float v;             // texture v, bottom 0 to top 1
};

// Sweeps a profile (bottom to top) around Y.
void addLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float phi = u * kTwoPi;
      const glm::vec3 n = glm::normalize(around(p.normalRadial, p.normalY, phi));
      addVertex(m, around(p.radius, p.y, phi), n, {u, p.v});
    }
  }
  for (std::uint32_t k = 0; k + 1 < profile.size(); ++k) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      const std::uint32_t p0 = base + k * columns + i;
      const std::uint32_t p3 = p0 + columns;
      addQuadIndices(m, p0, p0 + 1, p3 + 1, p3);
    }
  }
}

// A flat disc at height y facing up (+Y) or down.
void addDisc(MeshData& m, float radius, float y, bool up, int segments) {
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const auto discUv = [&](const glm::vec3& p) {
    return glm::vec2(p.x / (2.0f * radius) + 0.5f, (up ? p.z : -p.z) / (2.0f * radius) + 0.5f);
  };
  const auto center = addVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 p = around(radius, y, static_cast<float>(i) / static_cast<float>(segments) * kTwoPi);
    addVertex(m, p, n, discUv(p));
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    if (up) {
      addTriangle(m, center, first + i + 1, first + i);
    } else {
      addTriangle(m, center, first + i, first + i + 1);
    }
  }
}

// A flat convex polygon, wound as given; texture "up" is +Y (or +Z on floors and ceilings).
void addPolygon(MeshData& m, const std::vector<glm::vec3>& points) {
  glm::vec3 n = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
  const glm::vec3 s = std::abs(n.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 t = glm::cross(n, s);
  // Project onto the face's plane and stretch the projection over 0..1, as a box face has.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& p : points) {
    const glm::vec2 q(glm::dot(p, t), glm::dot(p, s));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (const glm::vec3& p : points) {
    addVertex(m, p, n, (glm::vec2(glm::dot(p, t), glm::dot(p, s)) - lo) / span);
  }
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) addTriangle(m, first, first + i, first + i + 1);
}

}  // namespace

MeshData makeBox(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = glm::abs(size) * 0.5f;
  const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  addFace(m, {h.x, 0, 0}, X, Y, h.z, h.y);
  addFace(m, {-h.x, 0, 0}, -X, Y, h.z, h.y);
  addFace(m, {0, h.y, 0}, Y, Z, h.x, h.z);
  addFace(m, {0, -h.y, 0}, -Y, -Z, h.x, h.z);
  addFace(m, {0, 0, h.z}, Z, Y, h.x, h.y);
  addFace(m, {0, 0, -h.z}, -Z, Y, h.x, h.y);
  return m;
}

MeshData makeSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {
    const float v = static_cast<float>(k) / static_cast<float>(rings);
    const float theta = -kHalfPi + v * 2.0f * kHalfPi;
    const float c = std::cos(theta), s = std::sin(theta);
    profile.push_back({radius * std::max(c, 0.0f), radius * s, c, s, v});
  }
  MeshData m;
  addLathe(m, profile, segments);
  return m;
}

MeshData makeCapsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings / 2, 1) * 2;
  const float straight = std::max(height - 2.0f * radius, 0.0f);
  const float total = straight + 2.0f * radius;
  std::vector<ProfilePoint> profile;
  // The two hemispheres, each with its own ring at the equator, so the side between is straight.
  for (int half = 0; half < 2; ++half) {
    const float offset = half == 0 ? -straight * 0.5f : straight * 0.5f;
    for (int k = 0; k <= rings / 2; ++k) {
      const float a = static_cast<float>(k) / static_cast<float>(rings / 2);
      const float theta = half == 0 ? -kHalfPi + a * kHalfPi : a * kHalfPi;
      const float c = std::cos(theta), s = std::sin(theta);
      const float y = offset + radius * s;
      profile.push_back({radius * std::max(c, 0.0f), y, c, s, (y + total * 0.5f) / total});
    }
  }
  MeshData m;
  addLathe(m, profile, segments);
  return m;
}

MeshData makeCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData m;
  addLathe(m, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  addDisc(m, radius, h, true, segments);
  addDisc(m, radius, -h, false, segments);
  return m;
}

MeshData makeCone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  const float slant = std::sqrt(radius * radius + height * height);
  const float nr = height / slant, ny = radius / slant;
  MeshData m;
  addLathe(m, {{radius, -h, nr, ny, 0}, {0, h, nr, ny, 1}}, segments);
  addDisc(m, radius, -h, false, segments);
  return m;
}

MeshData makePlane(const glm::vec2& size, int subdivisions) {
  subdivisions = std::clamp(subdivisions, 1, 512);
  MeshData m;
  const auto columns = static_cast<std::uint32_t>(subdivisions + 1);
  for (int j = 0; j <= subdivisions; ++j) {
    for (int i = 0; i <= subdivisions; ++i) {
      const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(subdivisions),
                         static_cast<float>(j) / static_cast<float>(subdivisions));
      addVertex(m, {(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
    }
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(subdivisions); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(subdivisions); ++i) {
      const std::uint32_t p0 = j * columns + i;
      addQuadIndices(m, p0, p0 + 1, p0 + columns + 1, p0 + columns);
    }
  }
  return m;
}

MeshData makeQuad(const glm::vec2& size) {
  MeshData m;
  addFace(m, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, size.x * 0.5f, size.y * 0.5f);
  return m;
}

MeshData makeWedge(const glm::vec3& size) {
  const glm::vec3 h = glm::abs(size) * 0.5f;
  MeshData m;
  const glm::vec3 fbl(-h.x, -h.y, -h.z), fbr(h.x, -h.y, -h.z);  // front bottom edge
  const glm::vec3 bbl(-h.x, -h.y, h.z), bbr(h.x, -h.y, h.z);    // back bottom edge
  const glm::vec3 btl(-h.x, h.y, h.z), btr(h.x, h.y, h.z);      // back top edge
  addPolygon(m, {fbl, fbr, bbr, bbl});  // bottom, facing down
  addPolygon(m, {bbl, bbr, btr, btl});  // back
  addPolygon(m, {fbl, btl, btr, fbr});  // slope
  addPolygon(m, {fbl, bbl, btl});       // left side
  addPolygon(m, {fbr, btr, bbr});       // right side
  return m;
}

}  // namespace engine
