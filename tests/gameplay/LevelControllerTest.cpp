/*
 * Checks how a level wakes, how its bomb button is enabled, when the friendly soldier shows and
 * how hits are counted, by calling the controllers directly instead of moving bodies through
 * physics. The fixture builds a new HubWorld for each test, and the play mode table builds one per
 * row, so no state carries over. Store values and flags on the level or game controller are set
 * before start(); after it the tests send entries, exits and hits and read the state back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/MiniMap.h"
#include "tests/gameplay/HubWorld.h"

using namespace hub_test;

namespace {

struct LevelControllerTest : ::testing::Test {
  HubWorld hub;

  // Adds no collider: the tests report entries and exits themselves. The component is returned by
  // reference so its kind flags can be set before the first entry.
  PlayerTriggerController& volume(const char* name) {
    GameObject& v = hub.world.createObject(name, &hub.level().gameObject());
    return v.addComponent<PlayerTriggerController>();
  }
  GameObject& stranger() { return hub.world.createObject("Crate"); }
};

TEST_F(LevelControllerTest, APlainVolumeWakesTheLevelAndASpecialOneDoesNot) {
  hub.start();
  PlayerTriggerController& special = volume("Special");
  special.isSpecialTrigger = true;
  special.onObjectEntered(hub.player);
  EXPECT_FALSE(hub.level().allEnemiesActive);
  // A trigger object that is still active means the level has not been used up, so the plain
  // volume below can still wake it.
  EXPECT_TRUE(hub.level().activationTrigger->activeSelf());

  PlayerTriggerController& plain = volume("Plain");
  plain.onObjectEntered(&stranger());  // only the player counts
  EXPECT_FALSE(hub.level().allEnemiesActive);
  plain.onObjectEntered(hub.player);
  EXPECT_TRUE(hub.level().allEnemiesActive);
  EXPECT_FALSE(hub.level().activationTrigger->activeSelf());
}

TEST_F(LevelControllerTest, AnyColliderLeavingThePlantZoneMakesTheBombButtonUnusable) {
  hub.start();
  PlayerTriggerController& zone = volume("PlantZone");
  zone.isPlantBombLevel = true;
  auto* button = hub.ui->bombBtn->getComponent<engine::ui::Button>();
  hub.level().pickupBomb();
  EXPECT_TRUE(hub.ui->bombBtn->activeSelf());
  EXPECT_FALSE(button->interactable);
  zone.onObjectEntered(hub.player);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(hub.level().allEnemiesActive);  // the plant zone does not wake the level
  // The player never left the zone, yet the crate's exit disables the button. It stays visible,
  // and another entry by the player enables it again.
  zone.onObjectExited(&stranger());
  EXPECT_TRUE(hub.ui->bombBtn->activeSelf());
  EXPECT_FALSE(button->interactable);
  zone.onObjectEntered(hub.player);
  EXPECT_TRUE(button->interactable);
}

TEST_F(LevelControllerTest, AHostageVolumeWithoutItsObjectiveIsReported) {
  hub.start();
  PlayerTriggerController& hostage = volume("Hostages");
  hostage.isHostageLevel = true;
  // The capture has to exist before the entry that logs the message.
  engine::LogCapture log;
  hostage.onObjectEntered(hub.player);
  EXPECT_TRUE(log.contains("no HostageLevelController"));
  EXPECT_FALSE(hub.level().allEnemiesActive);
}

TEST(LevelController, TheFriendlySoldierFollowsThePlayModeAndNeverJoinsSurvival) {
  struct Case {
    const char* playMode;  // null: never chosen
    bool survival;
    bool shown;
  };
  // Only "Solo" hides him, so an unset mode counts as team play. The last row would show him by
  // its mode, but survival overrides it.
  const Case cases[] = {
      {"Solo", false, false}, {"Team", false, true}, {"Campaign", false, true}, {nullptr, false, true},
      {"Team", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playMode ? c.playMode : "(none)");
    HubWorld fresh;
    if (c.playMode) fresh.store.setString("PlayMode", c.playMode);
    fresh.gc->isSurvivalMode = c.survival;
    fresh.gc->survivalModePosition = {fresh.player};
    fresh.start();
    EXPECT_EQ(fresh.level().freindlySlodier->activeSelf(), c.shown);
  }
}

TEST_F(LevelControllerTest, HitsWakeTheLevelCountHeadShotsAndReachTheEnemy) {
  hub.start();
  GameObject& enemy = *hub.level().gameObject().findChild("Enemy");
  GameObject& head = *enemy.findChild("Head");
  hub.gc->hitEnemy(30, &enemy, {0, 0, 1});
  EXPECT_TRUE(hub.level().allEnemiesActive);
  // The enemy starts with 50: 30 taken leaves 20, and the next 30, on the head, kills. The head is
  // a child object, so its hit has to reach the EnemyBase on the body.
  EXPECT_EQ(enemy.getComponent<EnemyBase>()->HP, 20);
  EXPECT_EQ(hub.gc->headShots, 0);
  hub.gc->hitEnemy(30, &head, {0, 0, 1});
  EXPECT_EQ(hub.gc->headShots, 1);
  EXPECT_TRUE(enemy.getComponent<EnemyBase>()->isDead);
  EXPECT_EQ(hub.level().enemiesKilled, 1);
  hub.gc->hitEnemy(30, &enemy, {0, 0, 1});  // the dead are not killed again
  EXPECT_EQ(hub.level().enemiesKilled, 1);
}

TEST_F(LevelControllerTest, ALevelWokenOnlyByItsVolumesIgnoresHits) {
  // Without this flag a hit wakes the level, as the test above shows.
  hub.levels[0]->isSaperatelyTriggered = true;
  hub.start();
  hub.gc->hitEnemy(1, hub.level().gameObject().findChild("Enemy"), {0, 0, 1});
  EXPECT_FALSE(hub.level().allEnemiesActive);
}

TEST_F(LevelControllerTest, MapIconsAreRequestedOnce) {
  GameObject& radar = hub.world.createObject("Radar");
  auto& map = radar.addComponent<engine::ui::MiniMap>();
  hub.start();
  GameObject& soldier = hub.level().levelEnemies[0]->gameObject();
  hub.gc->creaateIconOnMap();
  EXPECT_NE(map.iconOf(soldier), nullptr);
  EXPECT_TRUE(hub.gc->isIconOnMapCreated);
  // With the icon removed by hand, a second request that did anything would bring the count back
  // above 0.
  map.unregisterObject(soldier);
  hub.gc->creaateIconOnMap();
  EXPECT_EQ(map.iconCount(), 0);
}

}  // namespace
