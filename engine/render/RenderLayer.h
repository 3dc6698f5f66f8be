#pragma once
// The renderer in the world: draws the active scene's cameras, meshes, effects, soldiers and
// the user interface each frame when a window is attached; headless it only keeps effects
// moving and answers screen-space questions with the 1280 × 720 reference canvas.
#include <functional>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/TracerPool.h"

namespace engine {

class World;
class Window;
class Renderer;
class SoldierRenderer;
class MeshRenderer;
class CameraComponent;

class RenderLayer : public System {
 public:
  explicit RenderLayer(World& world);
  ~RenderLayer() override;

  /// Draws into this window from now on.
  void attach(Window& window, Renderer& renderer);
  bool hasWindow() const { return renderer_ != nullptr; }
  Renderer* renderer() { return renderer_; }

  void lateFrame() override;
  void render() override;
  /// Wall time the last frame's drawing took (what a benchmark takes off to time the rest).
  double lastRenderMs() const { return lastRenderMs_; }
  void sceneLoaded() override;
  void sceneUnloading() override;

  // Effects that are not objects.
  void addTracer(const glm::vec3& from, const glm::vec3& to, const TracerSettings& settings = {});
  /// Tracers still in flight.
  std::size_t tracerCount() const { return tracers_.size(); }
  void addDecal(const glm::vec3& point, const glm::vec3& normal, float size = 0.12f,
                const glm::vec4& color = {0.1f, 0.09f, 0.08f, 0.9f});
  /// Bullet marks laid and not yet faded.
  const DecalPool& decals() const { return decals_; }

  /// The main camera of the scene (first active non-weapon Camera), or null.
  CameraComponent* mainCamera() const;
  /// A world point in canvas units (1280 × 720 reference, origin bottom-left), z its depth.
  glm::vec3 worldToCanvas(const glm::vec3& world) const;
  glm::vec2 screenSize() const;
  void setQualityLevel(int level);
  /// Drawn after the 3D view, before the frame ends (the user interface).
  void addOverlay(std::function<void(Renderer&)> draw) { overlays_.push_back(std::move(draw)); }

 private:
  MeshId meshFor(const MeshRenderer& m);
  MaterialId materialFor(const MeshRenderer& m);
  TextureId textureFor(int texture);
  void drawFrame();
  void buildStaticBatches();
  void drawMeshes();
  void drawEffects();

  World& world_;
  Window* window_ = nullptr;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<SoldierRenderer> soldiers_;
  TracerPool tracers_;
  DecalPool decals_{96, 20.f, 2.f};
  std::map<int, MeshId> meshes_;
  std::map<std::size_t, MaterialId> materials_;  // by a hash of the material's fields
  std::map<int, TextureId> textures_;
  struct Batch {
    Ref<GameObject> parent;
    MeshId mesh;
    MaterialId material;
  };
  std::vector<Batch> batches_;
  bool batchesBuilt_ = false;
  double lastRenderMs_ = 0;
  std::vector<std::function<void(Renderer&)>> overlays_;
};

/// Registers the render components and adds the layer (system and service).
RenderLayer& installRender(World& world);

}  // namespace engine
