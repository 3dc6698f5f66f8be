#pragma once
// The renderer: owns meshes, textures and materials on the GPU, and draws one frame from what
// is submitted between beginFrame and endFrame — the world (instanced and batched, shadowed,
// lit and fogged), effects, the weapon over it, a screen tint, then the 2D canvas.
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DecalPool.h"
#include "engine/render/Environment.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/TracerPool.h"

namespace engine {

class Window;

struct RendererSettings {
  std::string fontPath = kDefaultFontPath;
  std::string boldFontPath = kDefaultBoldFontPath;
  QualitySettings quality = QualitySettings::forLevel(2);
};

/// What the last frame cost.
struct FrameStats {
  int drawCalls = 0;
  int meshDraws = 0;       // drawMesh calls submitted
  int instances = 0;       // mesh instances drawn (after culling; shadow pass included)
  int culled = 0;          // mesh draws outside the view
  std::size_t triangles = 0;
  int effectQuads = 0;
  int canvasQuads = 0;
};

class Renderer {
 public:
  /// Builds the shaders and loads the fonts. nullptr (with a logged reason) if the shaders do
  /// not build. A missing font is logged and only its text is not drawn. The window must
  /// outlive the renderer.
  static std::unique_ptr<Renderer> create(Window& window, const RendererSettings& settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Resources. Handles of destroyed resources are recognised and skipped (logged once).
  MeshId createMesh(const MeshData& mesh);
  void destroyMesh(MeshId mesh);
  TextureId createTexture(const Image& image, const TextureOptions& options = {});
  void destroyTexture(TextureId texture);
  MaterialId createMaterial(const Material& material);
  bool updateMaterial(MaterialId id, const Material& material);
  const Material* findMaterial(MaterialId id) const;
  void destroyMaterial(MaterialId id);

  void setQuality(const QualitySettings& quality);
  const QualitySettings& quality() const { return quality_; }
  CanvasScaler& canvasScaler() { return scaler_; }
  /// nullptr when that face failed to load.
  const Font* font(bool bold) const;

  // One frame.
  void beginFrame(const Camera& camera, const Environment& environment);
  /// The camera of the weapon pass this frame (default: the main camera).
  void setWeaponCamera(const Camera& camera);
  void drawMesh(MeshId mesh, MaterialId material, const glm::mat4& model,
                const DrawOptions& options = {});
  void drawParticles(const ParticleEmitter& emitter);
  void drawLine(const LineSegment& line);
  void drawTracers(const TracerPool& tracers);
  void drawDecals(const DecalPool& decals);
  /// A colour over the 3D view, under the canvas (pain flash, flashbang, fade). Several add up.
  void drawScreenTint(const glm::vec4& color);

  // 2D, in canvas units (origin bottom-left, y up), drawn in call order after the 3D view.
  void drawRect(const Rect& rect, const RectStyle& style = {});
  void drawText(std::string_view text, const glm::vec2& position, const TextStyle& style = {});
  glm::vec2 measureText(std::string_view text, const TextStyle& style) const;
  void pushClip(const Rect& rect);
  void popClip();
  glm::vec2 canvasSize() const;
  float canvasScale() const;
  /// A world point on the canvas through this frame's main camera; z is its distance in front.
  glm::vec3 worldToCanvasPoint(const glm::vec3& world) const;

  /// Draws everything submitted. Then Window::readPixels / saveScreenshot, then Window::swap.
  void endFrame();
  const FrameStats& stats() const { return stats_; }
  /// Window pixels of the current frame.
  glm::ivec2 screenSize() const { return screen_; }

 private:
  struct Impl;
  explicit Renderer(Window& window);

  Window& window_;
  std::unique_ptr<Impl> impl_;
  QualitySettings quality_;
  CanvasScaler scaler_;
  glm::ivec2 screen_{1, 1};
  FrameStats stats_;
};

}  // namespace engine
