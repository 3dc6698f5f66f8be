// The snow outpost's levels through the real scene: the radar shows a level's terrorists and its
// tank from the start of the mission and drops each one that dies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/MiniMap.h"
#include "enemies/TankAIController.h"
#include "enemies/TerroristController.h"
#include "enemies/TerroristDamageRelay.h"
#include "player/ExplosiveObject.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

TEST(SnowLevels, TheRadarShowsTheLevelsTerroristsUntilEachDies) {
  ClassicScene scene(9);
  scene.load("GameplayNewSnow");
  scene.wait(0.9);
  scene.tap("HUD/LevelStart/StartMission");
  scene.wait(1.2);
  // The offer panel is closed only when it is up, so the test runs the same whether or not the
  // level opens with one.
  if (scene.shown("Level9/StartingOffer/Panel")) scene.tap("Level9/StartingOffer/Panel/Close");
  scene.wait(0.5);

  engine::GameObject* level = scene.object("Level9");
  ASSERT_NE(level, nullptr);
  std::vector<TerroristController*> terrorists = level->getComponentsInChildren<TerroristController>();
  // Stopping here on a wrong count also keeps `terrorists.front()` below from being called on an
  // empty list.
  ASSERT_EQ(terrorists.size(), 4u);
  auto* map = scene.world().findObjectOfType<engine::ui::MiniMap>();
  ASSERT_NE(map, nullptr);
  for (TerroristController* t : terrorists) EXPECT_NE(map->iconOf(t->gameObject()), nullptr) << t->gameObject().name();
  // Taken while all four are alive; the check after the kill is relative to it, so other icons on
  // the map cancel out.
  const int icons = map->iconCount();

  TerroristController& first = *terrorists.front();
  // The hit goes in through the relay on the "Chest" child, not straight to the controller, with
  // 500 damage in one call.
  first.gameObject().findChild("Chest")->getComponent<TerroristDamageRelay>()->ApplyDamage(
      500, {0, 0, 1}, scene.object("Player")->transform().position(), nullptr, true, false, false);
  // Game time has to pass before the count is read again; from here on only the map is used, not
  // `first`.
  scene.wait(0.5);
  EXPECT_EQ(map->iconCount(), icons - 1) << "the dead terrorist's icon stayed on the radar";
}

TEST(SnowLevels, TheRadarShowsTheFinalesTankUntilItIsDestroyed) {
  ClassicScene scene(25);
  scene.load("GameplayNewSnow");
  scene.wait(0.9);
  scene.tap("HUD/LevelStart/StartMission");
  scene.wait(1.2);
  if (scene.shown("Level25/StartingOffer/Panel")) scene.tap("Level25/StartingOffer/Panel/Close");
  scene.wait(0.5);

  engine::GameObject* tank = scene.object("Level25/Tank");
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(tank->getComponent<TankAIController>(), nullptr);
  auto* map = scene.world().findObjectOfType<engine::ui::MiniMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->iconOf(*tank), nullptr) << "the tank is not on the radar";
  // Read after the tank's icon is confirmed, so the baseline includes it.
  const int icons = map->iconCount();

  // The damage is dealt to the `ExplosiveObject` on the "Hull" child, while the icon is looked up
  // by the parent tank object.
  tank->findChild("Hull")->getComponent<ExplosiveObject>()->ApplyDamage(1000);
  scene.wait(1.5);
  // Exactly one icon fewer: the check also fails if another icon comes or goes during the wait.
  EXPECT_EQ(map->iconCount(), icons - 1) << "the destroyed tank's icon stayed on the radar";
}

}  // namespace
