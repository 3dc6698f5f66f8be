// Terrorists on the "EnemyRange" with the game's own player and HUD: shot down by his gun through
// the HUD's fire button, their health bar on the HUD, the A key that alerts them in scripted runs
// only, and the built-in player fighting them.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "enemies/EnemyLocator.h"
#include "enemies/TerroristController.h"
#include "enemies/TerroristDamageRelay.h"
#include "engine/core/AppServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "gameplay/Autoplay.h"
#include "tests/enemies/SimpleEnemyRange.h"

namespace {

using range_test::kFire;
using range_test::Range;

// Open ground on the range's west side, away from the scripted enemies.
constexpr glm::vec3 kSpot{-14, 0, -2};
// Ten units from kSpot along -z, so the player looks straight down +z at a terrorist placed there.
constexpr glm::vec3 kPlayerSpot{-14, 0, -12};

// The half turn about y makes the terrorist face -z, towards kPlayerSpot. The kind must be a
// template with a TerroristController, since the result is dereferenced.
TerroristController& place(Range& range, const char* kind = "terrorist_soldier", glm::vec3 at = kSpot) {
  engine::GameObject* o = range.world().instantiate(kind, at, glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  EXPECT_NE(o, nullptr);
  return *o->getComponent<TerroristController>();
}

TEST(TerroristFight, ThePlayersGunThroughTheFireButtonKillsATerroristOnce) {
  Range range;
  range.start();
  range.noneWatching();
  TerroristController& t = place(range);
  // t must not be touched once the shooting may have destroyed the terrorist, so the loop and the
  // checks below go through this Ref.
  engine::Ref<TerroristController> alive = &t;
  // A terrorist needs 1 s of set-up before it is ready. 1.2 s leaves a margin.
  range.scene().wait(1.2);
  ASSERT_NE(t.HealthLocator.get(), nullptr);
  // The bar is held by a Ref of its own, because the locator that leads to it cannot be asked
  // after the terrorist is gone.
  const engine::Ref<engine::GameObject> bar = t.HealthLocator->HP;
  ASSERT_TRUE(bar) << "no health bar on the main canvas";
  // Kills are counted from here, so the result does not depend on what the range had counted
  // before.
  const int killsBefore = range.scene().level().enemiesKilled;
  range.standAt(kPlayerSpot, t.aimPoint());
  // Fires in holds of 0.1 s, 40 at most, which makes 4 s of fire. The Ref is tested before dead is
  // read, since the terrorist can vanish between two holds.
  for (int i = 0; i < 40 && alive && !alive->dead; ++i) range.scene().hold(kFire, 0.1);
  range.scene().wait(0.3);
  EXPECT_FALSE(alive) << "the terrorist stood through the player's fire";
  EXPECT_EQ(range.scene().level().enemiesKilled, killsBefore + 1);
  EXPECT_NE(range.world().find("TerroristRagdoll"), nullptr);
  EXPECT_FALSE(bar) << "its health bar outlived it";
  // Shooting the body that lies there counts nothing more.
  range.scene().hold(kFire, 0.5);
  EXPECT_EQ(range.scene().level().enemiesKilled, killsBefore + 1);
}

TEST(TerroristFight, ItsHealthBarShowsOnTheHudForAboutASecondAfterAHit) {
  Range range;
  range.start();
  range.noneWatching();
  TerroristController& t = place(range);
  range.standAt(kPlayerSpot, t.aimPoint());
  range.scene().wait(1.2);
  EnemyLocator* bar = t.HealthLocator.get();
  ASSERT_NE(bar, nullptr);
  engine::GameObject* widget = bar->HP.get();
  ASSERT_NE(widget, nullptr) << "no bar on the main canvas";
  EXPECT_EQ(widget->name(), "EnemyHealthBar");
  auto* group = widget->getComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the full bar of the set-up showed";
  EXPECT_FLOAT_EQ(bar->Bar->fillAmount(), 1.0f);

  // The hit is dealt directly to the relay so that its moment is known exactly. With the gun, the
  // time of the hit would depend on aim and fire rate, and the fade below could not be timed.
  t.gameObject().findChild("Chest")->getComponent<TerroristDamageRelay>()->ApplyDamage(
      25, {0, 0, 1}, kPlayerSpot, nullptr, true, false, false);
  range.scene().frames(1);
  EXPECT_GT(group->alpha, 0.9f);
  // The relay may scale the 25 points, so the bar is compared with the health really left and not
  // with a fixed fraction.
  EXPECT_NEAR(bar->Bar->fillAmount(), t.Health / t.totalhealth, 1e-4);
  range.scene().wait(0.5);
  // Half a second after the hit the bar has to be about half faded. At 0.5 + 0.6 = 1.1 s it must
  // be gone.
  EXPECT_GT(group->alpha, 0.3f);
  EXPECT_LT(group->alpha, 0.7f);
  range.scene().wait(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  range.scene().wait(1.0);
  // About 2.1 s after the hit the locator must have stopped updating too, not just have become
  // invisible.
  EXPECT_FALSE(bar->isUpdate);
}

// One way of running the game and whether the A key may alert there. The name becomes the test's
// suffix, so it may hold only letters, digits and underscores.
struct KeyCase {
  const char* name;
  bool playedAtWindow;
  bool alerts;
};

class TerroristAKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TerroristAKey, TheAKeyAlertsOnlyWhereItDoesNotStrafe) {
  Range range;
  range.start();
  range.noneWatching();
  // The same key press is sent in both cases. This flag is the only thing that differs between
  // them.
  range.world().app().setPlayedAtWindow(GetParam().playedAtWindow);
  TerroristController& t = place(range);
  range.scene().wait(1.2);
  // A terrorist that could no longer be alerted would make the check after the key press
  // meaningless, so this is made sure of first.
  ASSERT_TRUE(t.canAlertOther);
  const glm::vec3 before = range.playerObject().transform().position();
  range.scene().key("a", true);
  range.scene().wait(0.5);
  range.scene().key("a", false);
  range.scene().frames(2);
  // canAlertOther drops when an alert goes round, so its loss stands for the alert here.
  EXPECT_EQ(!t.canAlertOther, GetParam().alerts);
  // The key strafes the player left either way.
  EXPECT_GT(glm::distance(range.playerObject().transform().position(), before), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Terrorist, TerroristAKey,
                         ::testing::Values(KeyCase{"ScriptedRunAlerts", false, true},
                                           KeyCase{"PlayedWindowOnlyStrafes", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerroristFight, TheBuiltInPlayerShootsDownTerroristsItSees) {
  Range range;
  registerAutoplayTypes(range.world());
  // The hook has to be installed before autoplay is switched on through it further down.
  installAutoplayHook(range.scene().app());
  range.start();
  range.noneWatching();
  range.standAt(kPlayerSpot, kSpot + glm::vec3(0, 1.3f, 0));
  // The two stand on either side of kSpot, at x = -16 and x = -11, so the player has to turn from
  // one to the other by itself.
  engine::Ref<TerroristController> a = &place(range, "terrorist_soldier", kSpot + glm::vec3(-2, 0, 0));
  engine::Ref<TerroristController> b = &place(range, "terrorist_ranger", kSpot + glm::vec3(3, 0, 2));
  const int killsBefore = range.scene().level().enemiesKilled;
  range.scene().app().scenarioHooks().autoplay(true);
  // At most 1200 frames. The loop ends early once both Refs are false, that is, when both living
  // bodies are destroyed.
  for (int i = 0; i < 20 * 60 && (a || b); ++i) range.scene().frames(1);
  EXPECT_FALSE(a) << "the soldier terrorist still stands";
  EXPECT_FALSE(b) << "the ranger still stands";
  EXPECT_EQ(range.scene().level().enemiesKilled, killsBefore + 2);
}

}  // namespace
