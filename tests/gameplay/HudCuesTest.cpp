// What the HUD tells a player without words to read: the RELOADING cue while a reload runs,
// and the Dollars balance on the screens that end a level, following a doubled reward.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "gameplay/UIController.h"
#include "player/WeaponBehavior.h"
#include "tests/gameplay/ClassicScene.h"

namespace classic_test {
namespace {

// Both tests play level 1: one taps the Reload button and watches the cue by its path, the other
// calls the UI controller directly and reads the balance label back through balanceOn().
constexpr const char* kCue = "HUD/HudRoot/Reloading/Cue";

TEST(HudCues, ReloadingShowsWhileTheReloadRunsAndNotWithAFullMagazine) {
  ClassicScene scene(1);
  scene.play();
  WeaponBehavior& rifle = *scene.gc().weapons[scene.gc().mainGunIndex].get();
  scene.tap("HUD/HudRoot/Reload");
  scene.wait(0.2);
  EXPECT_FALSE(scene.shown(kCue)) << "a full magazine is not reloaded";

  rifle.bulletsLeft = 5;
  scene.tap("HUD/HudRoot/Reload");
  scene.wait(0.3);
  EXPECT_TRUE(scene.shown(kCue));
  // With the 0.3 s already waited, this ends 0.8 s past reloadTime.
  scene.wait(rifle.reloadTime + 0.5);
  EXPECT_FALSE(scene.shown(kCue));
  EXPECT_EQ(rifle.bulletsLeft, rifle.bulletsPerClip);
}

// Checks visibility first, so a failure tells a hidden label from a wrong amount.
std::string balanceOn(ClassicScene& scene, const std::string& screen) {
  const std::string path = "HUD/" + screen + "/Balance/Amount";
  if (!scene.shown(path)) return "(not shown)";
  return scene.app().world().find(path, true)->getComponent<engine::ui::Label>()->text;
}

TEST(HudCues, EveryEndScreenShowsTheDollarsAndADoubledRewardAtOnce) {
  ClassicScene scene(1);
  scene.store().setInt("Dollars", 1200);
  scene.play();
  UIController& ui = *scene.gc().ui.get();
  // The reward is 300 + 50 = 350, so 1200 becomes 1550; doubling pays 350 again, making 1900.
  ui.showMissionCompleteUI(3, 300, 0, 0, 100, 50);
  scene.frames(2);
  EXPECT_EQ(balanceOn(scene, "MissionComplete"), "1550");
  ui.doubleReward();
  scene.frames(1);
  EXPECT_EQ(balanceOn(scene, "MissionComplete"), "1900");

  // These screens are switched on directly, without ending a level, so each has to pick up the
  // current balance on being shown.
  for (const char* screen : {"GameOver", "HostageComplete", "BombComplete"}) {
    scene.app().world().find("HUD/" + std::string(screen), true)->setActive(true);
    scene.frames(1);
    EXPECT_EQ(balanceOn(scene, screen), "1900") << screen;
  }
}

}  // namespace
}  // namespace classic_test
