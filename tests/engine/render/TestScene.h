#pragma once
// A small lit scene for the window tests: sand ground, walls and crates, two soldiers, fire,
// smoke, a tracer, bullet marks and a HUD-like canvas. Kept apart so each test can draw it
// with or without a part and compare.
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/render/DecalPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoldierRenderer.h"
#include "engine/render/TracerPool.h"

namespace engine::test {

struct SceneParts {
  bool soldiers = true;
  bool effects = true;
  bool canvas = true;
};

class TestScene {
 public:
  explicit TestScene(Renderer& renderer);
  /// Draws one frame (beginFrame … endFrame).
  void draw(const SceneParts& parts = {});

  Camera camera;
  Environment environment = Environment::classic();
  glm::vec3 enemyPosition{-1.2f, 0.0f, 7.0f};
  glm::vec3 firePosition{5.6f, 0.0f, 8.5f};
  Rect panel{{40.0f, 500.0f}, {420.0f, 180.0f}};
  glm::vec4 panelColor{0.08f, 0.1f, 0.13f, 1.0f};
  Rect titleBox{{60.0f, 620.0f}, {380.0f, 50.0f}};
  const char* title = "MISSION 1";

 private:
  Renderer& renderer_;
  SoldierRenderer soldiers_;
  MeshId ground_, box_, level_;
  MaterialId sand_, crate_;
  std::vector<MaterialId> levelMaterials_;
  std::vector<MeshId> levelMeshes_;
  TextureId button_;
  ParticleEmitter fire_, smoke_, sparks_;
  DecalPool decals_;
  TracerPool tracers_;
};

}  // namespace engine::test
