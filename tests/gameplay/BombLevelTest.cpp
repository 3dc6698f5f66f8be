// Level 6 of "GameplayClassic", the bomb level, as the scene builds it: the bomb lying by the
// containers, the marked zone at the fuel dump, the planted bomb and its blast, played through
// the HUD's plant button. The player is carried from place to place (the walk is the built-in
// player's test); everything else goes as in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "gameplay/UIController.h"
#include "player/CameraControl.h"
#include "player/ExplosionEffect.h"
#include "player/FPSPlayer.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

constexpr const char* kButton = "HUD/HudRoot/BombBtn";

struct BombLevel {
  ClassicScene scene{6};
  glm::vec3 start{0}, bombAt{0}, zoneAt{0};
  explicit BombLevel(int difficulty = 0) {
    scene.store().setInt("DifficultyLevel", difficulty);
    scene.play();
    start = scene.gc().fpsPlayer->transform().position();
    bombAt = scene.object("Level6/BombPickup")->transform().position();
    zoneAt = scene.object("Level6/PlantZone")->transform().position();
  }
  void putPlayerAt(glm::vec3 at) {
    scene.gc().fpsPlayer->transform().setPosition(at);
    scene.frames(3);
  }
  engine::ui::Button* plantButton() { return scene.at<engine::ui::Button>(kButton); }
  bool planted() { return scene.shown("Level6/PlantedBomb"); }
  // Picks the bomb up, plants it in the zone and goes back to the start, out of the guards' sight.
  void plant() {
    putPlayerAt(bombAt);
    putPlayerAt(zoneAt);
    scene.tap(kButton);
    putPlayerAt(start);
  }
  std::string timerText() {
    auto* label = scene.at<engine::ui::Label>("HUD/Timer/TimerText");
    return label ? label->text : "";
  }
  std::map<std::string, float> soldierHealth() {
    std::map<std::string, float> hp;
    for (auto& ai : scene.level().levelEnemies)
      if (auto* body = ai->gameObject().getComponentInChildren<CharacterDamage>()) hp[ai->gameObject().name()] = body->hitPoints;
    return hp;
  }
};

TEST(BombLevel, TheBombShowsThePlantButtonWhichWorksOnlyInsideTheMarkedZone) {
  BombLevel level;
  ClassicScene& scene = level.scene;
  ASSERT_TRUE(scene.shown("Level6/BombPickup"));
  EXPECT_FALSE(scene.shown(kButton));
  // Before the pickup there is no button for anything leaving the zone to bring up.
  engine::GameObject* guard = scene.object("Level6/DumpGuardEast");
  ASSERT_NE(guard, nullptr);
  const glm::vec3 post = guard->transform().position();
  const auto passThrough = [&] {
    guard->transform().setPosition(level.zoneAt + glm::vec3(1.3f, 0, 1.3f));
    scene.frames(3);
    guard->transform().setPosition(post);
    scene.frames(3);
  };
  passThrough();
  EXPECT_FALSE(scene.shown(kButton)) << "something leaving the zone showed the plant button before the pickup";
  level.putPlayerAt(level.bombAt);
  ASSERT_TRUE(scene.shown(kButton)) << "picking up the bomb shows the button";
  EXPECT_FALSE(level.plantButton()->interactable);
  EXPECT_FALSE(scene.shown("Level6/BombPickup")) << "the bomb left the ground";
  for (int visit = 0; visit < 2; ++visit) {
    level.putPlayerAt(level.zoneAt);
    EXPECT_TRUE(level.plantButton()->interactable) << "in the zone, visit " << visit;
    level.putPlayerAt(level.zoneAt + glm::vec3(0, 0, -6));
    EXPECT_FALSE(level.plantButton()->interactable) << "out of the zone, visit " << visit;
    scene.tap(kButton);
    EXPECT_FALSE(level.planted()) << "a tap outside the zone planted the bomb, visit " << visit;
  }
  // Anything leaving the zone greys the button; the player steps out and in again.
  level.putPlayerAt(level.zoneAt);
  passThrough();
  EXPECT_FALSE(level.plantButton()->interactable);
  level.putPlayerAt(level.zoneAt + glm::vec3(0, 0, -6));
  level.putPlayerAt(level.zoneAt);
  EXPECT_TRUE(level.plantButton()->interactable);
  scene.tap(kButton);
  EXPECT_TRUE(level.planted()) << "back in the zone the tap plants it";
  EXPECT_FALSE(scene.shown(kButton));
  level.putPlayerAt(level.zoneAt + glm::vec3(0, 0, -6));
  EXPECT_FALSE(scene.shown(kButton)) << "leaving the zone after planting brought the button back";
}

TEST(BombLevel, PlantingArmsTheBombAndStartsAFifteenSecondCountdown) {
  BombLevel level;
  ClassicScene& scene = level.scene;
  level.plant();
  ASSERT_TRUE(level.planted());
  EXPECT_FALSE(scene.shown(kButton));
  EXPECT_FALSE(scene.shown("HUD/HudRoot/HP"));
  ASSERT_TRUE(scene.shown("HUD/Timer"));
  EXPECT_EQ(level.timerText(), "14 sec  to move away from the bomb");
  scene.wait(1.5);
  EXPECT_EQ(level.timerText(), "13 sec  to move away from the bomb");
  // Armed, it ticks and blinks.
  auto* tick = scene.at<engine::AudioSource>("Level6/PlantedBomb");
  ASSERT_NE(tick, nullptr);
  EXPECT_TRUE(tick->isPlaying());
  EXPECT_TRUE(tick->loop);
  int lampChanges = 0;
  bool lit = scene.shown("Level6/PlantedBomb/Lamp");
  for (int i = 0; i < 60; ++i) {
    scene.frames(1);
    if (scene.shown("Level6/PlantedBomb/Lamp") != lit) ++lampChanges, lit = !lit;
  }
  EXPECT_GE(lampChanges, 4) << "the armed bomb's lamp blinks";
}

struct Blast {
  const char* name;
  float distance;
  bool cleared;
};

class BombBlast : public ::testing::TestWithParam<Blast> {};

// On Normal the soldiers have 130 hit points: the blast's 100 leaves each alive with 30, so a
// second blast would show as a second 100.
TEST_P(BombBlast, ThePlayerMustBeSevenMetresAwayAndTheBlastComesOnce) {
  BombLevel level(1);
  ClassicScene& scene = level.scene;
  const auto before = level.soldierHealth();
  ASSERT_EQ(before.size(), 7u);
  level.plant();
  // The bomb is set down exactly this far from where the player stands when it goes off.
  const glm::vec3 at = scene.gc().fpsPlayer->transform().position();
  scene.level().plantedBomb->transform().setPosition(at + glm::vec3(GetParam().distance, 0, 0));
  // The countdown shows 0 fourteen seconds after planting and goes off on the next frame.
  scene.wait(13.8);
  ASSERT_FALSE(scene.shown("Level6/BombBlast")) << "too early";
  for (int i = 0; i < 90 && !scene.shown("Level6/BombBlast"); ++i) scene.frames(1);
  ASSERT_TRUE(scene.shown("Level6/BombBlast"));
  EXPECT_FALSE(scene.shown("HUD/Timer"));
  EXPECT_TRUE(scene.at<engine::AudioSource>("Level6")->isPlaying()) << "the blast is heard";
  const auto failures = [&scene] {
    const auto events = scene.app().scenarioHooks().events();
    return std::count(events.begin(), events.end(), "Fail_Mission");
  };
  if (GetParam().cleared) {
    for (const auto& [name, hp] : level.soldierHealth()) EXPECT_FLOAT_EQ(hp, before.at(name) - 100) << name;
    scene.wait(1.9);
    EXPECT_FALSE(scene.shown("HUD/BombComplete")) << "the level clears 2 s after the blast, not sooner";
    scene.wait(0.2);
    ASSERT_TRUE(scene.shown("HUD/BombComplete"));
    EXPECT_FALSE(scene.shown("HUD/GameOver"));
    EXPECT_EQ(scene.store().getInt("LevelsCleared"), 6);
    EXPECT_EQ(scene.world().time().timeScale(), 0.f);
  } else {
    scene.wait(2.5);
    EXPECT_TRUE(scene.gc()._fpsPlayer->isDead());
    EXPECT_TRUE(scene.shown("HUD/GameOver"));
    EXPECT_FALSE(scene.shown("HUD/BombComplete"));
    EXPECT_EQ(failures(), 1);
  }
  // Even a running clock does not bring the countdown's end back.
  const auto after = level.soldierHealth();
  scene.world().time().resume();
  scene.wait(3.0);
  EXPECT_EQ(level.soldierHealth(), after);
  EXPECT_EQ(failures(), GetParam().cleared ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, BombBlast,
                         ::testing::Values(Blast{"SixPointNine", 6.9f, false}, Blast{"Seven", 7.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On Easy the blast's 100 kills every guard: the kills bring up the reward screen, and the bomb's
// own end screen must not come up over it.
TEST(BombLevel, ABlastThatKillsEveryGuardEndsOnTheRewardScreenAlone) {
  BombLevel level(0);
  ClassicScene& scene = level.scene;
  level.plant();
  const glm::vec3 at = scene.gc().fpsPlayer->transform().position();
  scene.level().plantedBomb->transform().setPosition(at + glm::vec3(10, 0, 0));
  scene.wait(18.5);
  ASSERT_TRUE(scene.shown("Level6/BombBlast"));
  EXPECT_EQ(scene.level().enemiesKilled, 7);
  EXPECT_TRUE(scene.shown("HUD/MissionComplete"));
  EXPECT_FALSE(scene.shown("HUD/BombComplete")) << "two end screens, one over the other";
  EXPECT_EQ(scene.store().getInt("LevelsCleared"), 6);
}

struct GrenadeSpot {
  const char* name;
  glm::vec3 offset;  // where the grenade lies from the player
  bool shakes;
};

class GrenadeExplosion : public ::testing::TestWithParam<GrenadeSpot> {};

// A live grenade (the thrown body's template, its fuse burning) lies on the open ground.
TEST_P(GrenadeExplosion, AGrenadeGoingOffShowsTheExplosionAndShakesTheCameraOnlyNearby) {
  BombLevel level;
  ClassicScene& scene = level.scene;
  auto* camera = scene.world().findObjectOfType<CameraControl>();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(scene.world().findObjectOfType<ExplosionEffect>(), nullptr);
  engine::GameObject* grenade =
      scene.world().instantiate("grenade", level.start + GetParam().offset, glm::quat(1, 0, 0, 0));
  ASSERT_NE(grenade, nullptr);
  const glm::vec3 at = grenade->transform().position();
  ExplosionEffect* shown = nullptr;
  for (int i = 0; i < 4 * 60 && !shown; ++i) {
    scene.frames(1);
    shown = scene.world().findObjectOfType<ExplosionEffect>();
  }
  ASSERT_NE(shown, nullptr) << "no explosion came up";
  EXPECT_EQ(shown->gameObject().name(), "Explosion");
  EXPECT_LT(glm::distance(shown->transform().position(), at), 1.5f) << "the explosion is where the grenade was";
  EXPECT_EQ(scene.world().findObjectsOfType<ExplosionEffect>().size(), 1u);
  scene.frames(1);
  const float d = glm::distance(camera->transform().position(), shown->transform().position());
  if (GetParam().shakes) {
    EXPECT_LT(d, shown->shakeRange);
    EXPECT_GT(camera->shake, 0.5f * shown->shakeStrength * (1 - d / shown->shakeRange)) << d << " m away";
  } else {
    EXPECT_GT(d, shown->shakeRange);
    EXPECT_EQ(camera->shake, 0.f) << d << " m away";
  }
  // The instance goes once its smoke has cleared.
  scene.wait(shown->lifetime + 0.5);
  EXPECT_EQ(scene.world().findObjectOfType<ExplosionEffect>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Distances, GrenadeExplosion,
                         ::testing::Values(GrenadeSpot{"Near", glm::vec3(-6, 0.3f, 8), true}, GrenadeSpot{"Far", glm::vec3(0, 0.3f, 40), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A phone on the low quality level draws about a third of the particles of the high one, in
// every explosion; the choice made in the settings reaches effects already in the level.
TEST(ExplosionBudget, TheQualityLevelScalesEveryExplosionsParticles) {
  ClassicScene scene{1};
  scene.play();
  const glm::vec3 at = scene.gc().fpsPlayer->transform().position() + glm::vec3(0, 0.5f, 20);
  std::map<int, int> particles;
  for (int level : {2, 1, 0}) {
    scene.world().app().setQualityLevel(level);
    engine::GameObject* blast = scene.world().instantiate("explosion", at, glm::quat(1, 0, 0, 0));
    ASSERT_NE(blast, nullptr);
    scene.frames(1);
    for (auto* p : blast->getComponentsInChildren<engine::ParticleSystem>()) particles[level] += p->particleCount();
    scene.world().destroy(*blast);
    scene.frames(1);
  }
  ASSERT_GT(particles[2], 20);
  EXPECT_LE(particles[1], particles[2] * 0.7 + 4) << "medium";
  EXPECT_GE(particles[1], particles[2] * 0.7 - 4) << "medium";
  EXPECT_LE(particles[0], particles[2] * 0.35 + 4) << "low";
  EXPECT_GE(particles[0], particles[2] * 0.35 - 4) << "low";
}

}  // namespace
