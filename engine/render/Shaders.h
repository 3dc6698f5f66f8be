#pragma once
// GLSL sources of the renderer. All are "#version 300 es", which runs unchanged in an OpenGL ES
// 3.0 context and in a desktop 3.3 core context.

namespace engine::shaders {

// Lit meshes, instanced: per-instance model matrix, tint and flash.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky gradient (with a cloud layer when CLOUDS is 1), drawn behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The scaled scene buffer onto the window (with FXAA when FXAA is 1).
extern const char* const kPostVertex;
extern const char* const kPostFragment;
// Particles, tracer ribbons and decals.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
// 2D: sprites, rounded rectangles, fills and SDF text.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

// Vertex attribute locations shared by the sources and the code that feeds them.
namespace attrib {
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
inline constexpr unsigned kModel0 = 4, kTint = 8, kFlash = 9, kRim = 10;
}  // namespace attrib

}  // namespace engine::shaders
