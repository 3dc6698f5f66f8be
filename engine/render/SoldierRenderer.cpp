// Soldier drawing.
#include "engine/render/SoldierRenderer.h"

#include <algorithm>

#include "engine/render/Primitives.h"

namespace engine {

SoldierRenderer::SoldierRenderer(Renderer& renderer) : renderer_(renderer) {
  // Slots are filled by PartShape value, the same index drawPart uses. The radius of 0.5 and
  // height of 1 suit a part's size given as full extents.
  meshes_[static_cast<int>(PartShape::Box)] = renderer.createMesh(makeBox());
  meshes_[static_cast<int>(PartShape::Sphere)] = renderer.createMesh(makeSphere(0.5f, 12, 8));
  meshes_[static_cast<int>(PartShape::Cylinder)] = renderer.createMesh(makeCylinder(0.5f, 1.0f, 10));
  meshes_[static_cast<int>(PartShape::Capsule)] = renderer.createMesh(makeCapsule(0.5f, 1.0f, 10, 6));
  Material m;
  // White, because the colour of a part comes with each draw as options.tint, which lets one
  // material serve every figure.
  m.color = glm::vec4(1.0f);
  material_ = renderer.createMaterial(m);
}

SoldierRenderer::~SoldierRenderer() {
  for (MeshId id : meshes_) renderer_.destroyMesh(id);
  renderer_.destroyMaterial(material_);
}

void SoldierRenderer::draw(const SoldierBones& worldBones, const SoldierAppearance& appearance,
                           float hitFlash) const {
  // The outfit picks the part list, then the appearance filters it by set, so one list can hold
  // alternative weapons.
  for (const SoldierPart& part : outfitParts(appearance.outfit))
    if (appearance.shows(part.set))
      drawPart(part.shape, soldierPartMatrix(part, worldBones), appearance.color(part.color), hitFlash,
               appearance.rim);
}

void SoldierRenderer::drawPart(PartShape shape, const glm::mat4& model, const glm::vec4& color, float hitFlash,
                               const glm::vec4& rim) const {
  DrawOptions options;
  options.rim = rim;
  // Alpha carries the strength: hitFlash 0.5 gives 0.35, and anything above 1 stops at 0.7.
  options.flash = glm::vec4(1.0f, 0.55f, 0.5f, std::clamp(hitFlash, 0.0f, 1.0f) * 0.7f);
  options.tint = color;
  renderer_.drawMesh(meshes_[static_cast<int>(shape)], material_, model, options);
}

}  // namespace engine
