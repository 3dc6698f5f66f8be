#pragma once
// Meshes made in code. Every primitive is centred on the origin with Y as its axis, has unit
// normals and texture coordinates, and winds its triangles as MeshData describes.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace engine {

/// A box of the given full size: 24 vertices, so each face is flat and has its own 0..1 UVs.
MeshData makeBox(const glm::vec3& size = glm::vec3(1.0f));
/// A UV sphere; `segments` around, `rings` from pole to pole (clamped to sane minimums).
MeshData makeSphere(float radius = 0.5f, int segments = 16, int rings = 10);
/// A capsule of full height `height` (caps included; never shorter than 2 × radius).
MeshData makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
/// A closed cylinder.
MeshData makeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
/// A closed cone: base at −height/2, apex at +height/2.
MeshData makeCone(float radius = 0.5f, float height = 1.0f, int segments = 16);
/// A flat ground plane at y = 0 facing +Y, `subdivisions` cells a side (more cells give fog
/// and lighting more vertices to work with).
MeshData makePlane(const glm::vec2& size = glm::vec2(1.0f), int subdivisions = 1);
/// A quad in the XY plane facing −Z, towards a camera that looks along +Z.
MeshData makeQuad(const glm::vec2& size = glm::vec2(1.0f));
/// A ramp in a box of the given size: flat bottom, upright back face at +Z, the slope rising
/// from the front bottom edge to the back top edge.
MeshData makeWedge(const glm::vec3& size = glm::vec3(1.0f));

}  // namespace engine
