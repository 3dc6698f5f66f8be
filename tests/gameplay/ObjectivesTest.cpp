// The bomb objective in "GameplayClassic", with its pieces put on a level's root as a bomb level
// carries them, played through the real HUD: the countdown on the HUD's timer, the plant button
// and the blast's safe distance. The hostage objective is tested on its own level
// (HostageLevelTest.cpp).
#include <gtest/gtest.h>

#include <string>


#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "gameplay/BombCollisionController.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/TimerController.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;
using engine::GameObject;

GameObject& piece(ClassicScene& scene, const std::string& name, glm::vec3 at, bool shown = true) {
  GameObject& o = scene.world().createObject(name, &scene.level().gameObject());
  o.transform().setPosition(at);
  o.setActive(shown);
  return o;
}

void putPlayerAt(ClassicScene& scene, glm::vec3 at) {
  scene.gc().fpsPlayer->transform().setPosition(at);
  scene.frames(3);
}

std::string timerText(ClassicScene& scene) {
  auto* label = scene.at<engine::ui::Label>("HUD/Timer/TimerText");
  return label ? label->text : "";
}

// A bomb level: the bomb on the ground, the plant zone, the planted bomb and its blast.
struct BombLevel {
  ClassicScene scene{2};
  glm::vec3 start, bombAt, zoneAt;
  BombLevel() {
    scene.play();
    start = scene.gc().fpsPlayer->transform().position();
    bombAt = start + glm::vec3(3, 0, 0);
    zoneAt = start + glm::vec3(-6, 0, 0);
    GameObject& bomb = piece(scene, "Bomb", bombAt + glm::vec3(0, 0.5f, 0));
    auto& pickup = bomb.addComponent<engine::SphereCollider>();
    pickup.isTrigger = true;
    pickup.radius = 0.8f;
    bomb.addComponent<BombCollisionController>();
    GameObject& zone = piece(scene, "PlantZone", zoneAt + glm::vec3(0, 1, 0));
    auto& volume = zone.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {3, 2, 3};
    zone.addComponent<PlayerTriggerController>().isPlantBombLevel = true;
    scene.level().plantedBomb = &piece(scene, "PlantedBomb", zoneAt, false);
    scene.level().bombParticles = &piece(scene, "Blast", zoneAt, false);
    scene.frames(2);
  }
  engine::ui::Button* plantButton() { return scene.at<engine::ui::Button>("HUD/HudRoot/BombBtn"); }
  void plant() {
    putPlayerAt(scene, bombAt);
    putPlayerAt(scene, zoneAt);
    scene.tap("HUD/HudRoot/BombBtn");
  }
};

TEST(BombObjective, CarryingTheBombShowsThePlantButtonUsableOnlyInTheZone) {
  BombLevel level;
  ClassicScene& scene = level.scene;
  EXPECT_FALSE(scene.shown("HUD/HudRoot/BombBtn"));
  putPlayerAt(scene, level.bombAt);
  ASSERT_TRUE(scene.shown("HUD/HudRoot/BombBtn")) << "picking up the bomb shows the button";
  EXPECT_FALSE(level.plantButton()->interactable);
  EXPECT_FALSE(scene.shown("Level2/Bomb")) << "the bomb left the ground";
  for (int visit = 0; visit < 2; ++visit) {
    putPlayerAt(scene, level.zoneAt);
    EXPECT_TRUE(level.plantButton()->interactable) << "in the zone, visit " << visit;
    putPlayerAt(scene, level.start);
    EXPECT_FALSE(level.plantButton()->interactable) << "out of the zone, visit " << visit;
  }
}

TEST(BombObjective, PlantingStartsAFifteenSecondCountdownThatShowsTheWholeSecondsLeft) {
  BombLevel level;
  ClassicScene& scene = level.scene;
  level.plant();
  EXPECT_TRUE(scene.shown("Level2/PlantedBomb"));
  EXPECT_FALSE(scene.shown("HUD/HudRoot/BombBtn"));
  EXPECT_FALSE(scene.shown("HUD/HudRoot/HP"));
  ASSERT_TRUE(scene.shown("HUD/Timer"));
  // "15 sec" stands for the frame it comes up; the first frame of counting shows what is left.
  EXPECT_EQ(timerText(scene), "14 sec  to move away from the bomb");
  scene.wait(1.5);
  EXPECT_EQ(timerText(scene), "13 sec  to move away from the bomb");
}

struct Blast {
  const char* name;
  float distance;
  bool cleared;
};

class BombBlast : public ::testing::TestWithParam<Blast> {};

TEST_P(BombBlast, ThePlayerMustBeSevenMetresAwayWhenItGoesOff) {
  BombLevel level;
  ClassicScene& scene = level.scene;
  level.plant();
  // The bomb is set down exactly this far from where the player stands when it goes off.
  putPlayerAt(scene, level.start);
  const glm::vec3 at = scene.gc().fpsPlayer->transform().position();
  scene.level().plantedBomb->transform().setPosition(at + glm::vec3(GetParam().distance, 0, 0));
  scene.wait(16.5);
  EXPECT_TRUE(scene.shown("Level2/Blast"));
  EXPECT_FALSE(scene.shown("HUD/Timer"));
  scene.wait(2.5);
  EXPECT_EQ(scene.shown("HUD/BombComplete"), GetParam().cleared);
  EXPECT_EQ(scene.shown("HUD/GameOver"), !GetParam().cleared);
  if (GetParam().cleared) {
    EXPECT_EQ(scene.store().getInt("LevelsCleared"), 2);
    EXPECT_EQ(scene.world().time().timeScale(), 0.f);
    for (auto& ai : scene.level().levelEnemies) {
      auto* body = ai->gameObject().getComponentInChildren<CharacterDamage>();
      ASSERT_NE(body, nullptr);
      EXPECT_LE(body->hitPoints, 0.f) << ai->gameObject().name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, BombBlast,
                         ::testing::Values(Blast{"SixPointNine", 6.9f, false}, Blast{"Seven", 7.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
