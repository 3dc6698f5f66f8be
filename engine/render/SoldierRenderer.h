#pragma once
// Draws soldier figures: the parts on their bones, in the appearance's colours. All figures
// share four unit meshes and one material, so any number of soldiers costs four instanced draws.
#include <array>

#include "engine/render/Renderer.h"
#include "engine/render/SoldierModel.h"
#include "engine/render/SoldierPose.h"

namespace engine {

class SoldierRenderer {
 public:
  /// Makes the shared meshes and material in `renderer`, which must outlive this object.
  explicit SoldierRenderer(Renderer& renderer);
  ~SoldierRenderer();
  SoldierRenderer(const SoldierRenderer&) = delete;
  SoldierRenderer& operator=(const SoldierRenderer&) = delete;

  /// Draws a figure whose bones are already in world space (a posed figure moved by its root
  /// with transformBones, or a ragdoll's bodies). `hitFlash` 0..1 flashes the body red-white.
  void draw(const SoldierBones& worldBones, const SoldierAppearance& appearance,
            float hitFlash = 0.0f) const;
  /// One unit primitive placed by `model` in a colour: the parts of other figures (the dog)
  /// share the soldiers' meshes and material.
  void drawPart(PartShape shape, const glm::mat4& model, const glm::vec4& color, float hitFlash = 0.0f,
                const glm::vec4& rim = glm::vec4(0.0f)) const;

 private:
  Renderer& renderer_;
  std::array<MeshId, 4> meshes_{};  // by PartShape
  MaterialId material_{};
};

}  // namespace engine
