// Reduced shake and flashes in "GameplayClassic": a flashbang burst squarely in front of the
// player whitens his screen less, and a blast shakes his camera less, than with the setting off.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "player/AccessSettings.h"
#include "player/CameraControl.h"
#include "player/FlashEffectController.h"
#include "player/FlashbangObject.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

struct Glare {
  float peak;
  float shake;
};

/// The white-out's strongest alpha after a flashbang bursts 4 m before the eyes, and the
/// camera's shake after a blast's shake of 4 degrees.
Glare glareWith(bool reduced) {
  ClassicScene scene(1);
  scene.store().setInt(accessibility::kReducedMotionKey, reduced ? 1 : 0);
  scene.play();
  scene.player().invulnerable = true;
  const engine::Transform& view = scene.eye().transform();
  const glm::vec3 at = view.position() + view.forward() * 4.f;
  engine::GameObject* bang = scene.world().instantiate("flashbang", at, glm::quat(1, 0, 0, 0));
  EXPECT_NE(bang, nullptr);
  if (!bang) return {};
  bang->getComponent<engine::Rigidbody>()->setKinematic(true);
  bang->getComponent<FlashbangObject>()->Burst();
  const auto* glare = scene.at<engine::ui::Image>("HUD/WhiteOut/Glare");
  EXPECT_NE(glare, nullptr);
  float peak = 0;
  for (int i = 0; i < 30 && glare; ++i) {
    scene.frames(1);
    peak = std::max(peak, glare->alpha());
  }
  auto* camera = scene.world().findObjectOfType<CameraControl>();
  EXPECT_NE(camera, nullptr);
  if (!camera) return {peak, 0};
  camera->shake = 0;
  camera->Shake(4);
  return {peak, camera->shake};
}

TEST(ReducedMotion, AFlashbangWhitensLessAndABlastShakesLess) {
  const Glare full = glareWith(false), reduced = glareWith(true);
  EXPECT_GT(full.peak, 0.9f) << "a flashbang in the face whites the screen out";
  EXPECT_GT(reduced.peak, 0.1f) << "reduced, the flash still shows";
  EXPECT_LT(reduced.peak, 0.5f * full.peak);
  EXPECT_NEAR(full.shake, 4, 1e-3);
  EXPECT_LT(reduced.shake, 0.5f * full.shake);
  EXPECT_GT(reduced.shake, 0);
}

}  // namespace
