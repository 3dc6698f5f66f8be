// Sounds shown for the hard of hearing in "GameplayClassic": a soldier's shot from behind the
// player lights the dots behind the crosshair and captions itself with its side; with the
// setting off, nothing shows; nor do the player's own shots, nor his friend's steps and shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/HostileTarget.h"
#include "enemies/NPCAttack.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "player/AccessSettings.h"
#include "player/SoundCues.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

constexpr const char* kCues = "HUD/HudRoot/SoundCues";
constexpr const char* kSubtitles = "HUD/HudRoot/Subtitles";

/// A point 14 m from the eye at its height, `degrees` round from straight ahead (90: right).
glm::vec3 pointRound(ClassicScene& scene, float degrees) {
  const engine::Transform& view = scene.eye().transform();
  glm::vec3 ahead = view.forward(), right = view.right();
  ahead.y = right.y = 0;
  const float a = glm::radians(degrees);
  return view.position() + (glm::normalize(ahead) * std::cos(a) + glm::normalize(right) * std::sin(a)) * 14.f;
}

/// The level's enemy soldier number `which`, moved to `at` and made to fire once (each soldier keeps
/// to his rate of fire, so shots close together come from different soldiers).
void soldierFiresFrom(ClassicScene& scene, const glm::vec3& at, std::size_t which = 0) {
  std::vector<NPCAttack*> guns;
  for (NPCAttack* gun : scene.world().findObjectsOfType<NPCAttack>())
    if (const auto* target = gun->gameObject().getComponent<HostileTarget>(); target && target->hostile) guns.push_back(gun);
  ASSERT_LT(which, guns.size()) << "the level has too few enemy soldiers";
  NPCAttack* gun = guns[which];
  gun->transform().setPosition(at);
  gun->Fire();
}

int brightestDot(const SoundCues& cues, float& strength) {
  int best = -1;
  strength = 0;
  for (int i = 0; i < cues.pieces; ++i)
    if (cues.strength(i) > strength) strength = cues.strength(i), best = i;
  return best;
}

TEST(HudSoundCues, AShotBehindIsCaptionedAndMarkedBehindThenFades) {
  ClassicScene scene(1);
  scene.store().setInt(accessibility::kSubtitlesKey, 1);
  scene.play();
  scene.player().invulnerable = true;
  auto* cues = scene.at<SoundCues>(kCues);
  ASSERT_NE(cues, nullptr);
  EXPECT_FALSE(scene.shown(kSubtitles)) << "a caption showed before anything was heard";

  soldierFiresFrom(scene, pointRound(scene, 180));
  scene.frames(3);
  ASSERT_TRUE(scene.shown(kSubtitles));
  const auto* text = scene.at<engine::ui::Label>(std::string(kSubtitles) + "/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text.find("[Gunfire, behind]"), std::string::npos) << text->text;
  float strength = 0;
  const int dot = brightestDot(*cues, strength);
  ASSERT_GE(dot, 0) << "no dot showed";
  EXPECT_GT(strength, 0.8f);
  const glm::vec2 at = cues->placeOf(dot);
  EXPECT_LT(at.y, -0.9f * cues->radius) << "the dots do not point behind: " << at.x << ", " << at.y;

  scene.wait(1.2);
  brightestDot(*cues, strength);
  EXPECT_EQ(strength, 0.f) << "the dots did not fade within a second";
  scene.wait(1.5);
  EXPECT_FALSE(scene.shown(kSubtitles)) << "the caption stayed";
}

TEST(HudSoundCues, SidesAreNamedAndNothingShowsWithTheSettingOff) {
  struct Row {
    float degrees;
    const char* caption;
  };
  const Row rows[] = {{-90, "[Gunfire, left]"}, {100, "[Gunfire, right]"}};
  ClassicScene scene(1);
  scene.store().setInt(accessibility::kSubtitlesKey, 1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  scene.player().invulnerable = true;
  auto* cues = scene.at<SoundCues>(kCues);
  ASSERT_NE(cues, nullptr);
  // His own gun is no news to him.
  scene.hold("HUD/HudRoot/Fire", 0.6);
  scene.frames(3);
  EXPECT_EQ(cues->lastCaption, "") << "the player's own shots were captioned";
  std::size_t soldier = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    soldierFiresFrom(scene, pointRound(scene, row.degrees), soldier++);
    scene.frames(3);
    EXPECT_EQ(cues->lastCaption, row.caption);
  }

  // The friendly soldier firing behind him is left out.
  for (NPCAttack* gun : scene.world().findObjectsOfType<NPCAttack>())
    if (const auto* target = gun->gameObject().getComponent<HostileTarget>(); target && !target->hostile) {
      scene.wait(3);
      const std::string before = cues->lastCaption;
      gun->transform().setPosition(pointRound(scene, 180));
      gun->Fire();
      scene.frames(3);
      EXPECT_EQ(cues->lastCaption, before) << "the friend's shot was captioned";
    }

  scene.store().setInt(accessibility::kSubtitlesKey, 0);
  scene.wait(3);
  soldierFiresFrom(scene, pointRound(scene, 180), soldier);
  scene.frames(3);
  EXPECT_FALSE(scene.shown(kSubtitles));
  float strength = 0;
  brightestDot(*cues, strength);
  EXPECT_EQ(strength, 0.f);
}

}  // namespace
