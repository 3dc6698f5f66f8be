/*
 * Checks the player's health, feedback, slow motion, zoom and automatic fire by driving a small
 * test world. Every test builds a rig of its own, so no state passes from one to the next. A test
 * writes fields on the player or on the control record, calls a method such as ApplyDamage or lets
 * time run with frames and seconds, then reads the outcome from fields, scene objects and the
 * world clock. Damage and healing can be read right after the call, while input takes effect when
 * a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Euler.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/Graphic.h"
#include "player/Ironsights.h"
#include "player/PainFade.h"
#include "player/PlayerWeapons.h"
#include "player/ReflectedAccess.h"
#include "player/WeaponBehavior.h"
#include "tests/player/PlayerRig.h"

using namespace player_test;

namespace {

struct DamageCase {
  const char* name;
  float start, damage;
  bool invulnerable;
  float expectedHp;
  int expectedDeaths;
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

// The same hit is dealt twice. After the first, the health, the death count and isDead must agree;
// the second is checked for dead players alone, since a survivor may go on losing health.
TEST_P(Damage, LowersHealthAndSendsDieOnceBelowOne) {
  const DamageCase& c = GetParam();
  PlayerRig rig;
  rig.player->hitPoints = c.start;
  rig.player->invulnerable = c.invulnerable;
  rig.player->ApplyDamage(c.damage, nullptr, false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, c.expectedHp);
  EXPECT_EQ(rig.deaths->deaths, c.expectedDeaths);
  // Whoever asks whether the player is dead (the built-in player's referee too) agrees with "Die".
  EXPECT_EQ(rig.player->isDead(), c.expectedDeaths > 0);
  // The dead take no more: the value stays and no second "Die" goes out.
  rig.player->ApplyDamage(c.damage, nullptr, false);
  if (c.expectedDeaths) {
    EXPECT_FLOAT_EQ(rig.player->hitPoints, c.expectedHp);
    EXPECT_EQ(rig.deaths->deaths, 1);
  }
}

// Death begins below 1, not at 0: 100 - 99.5 leaves 0.5, which already counts. The last lambda
// makes the row's name part of the test's name, so names must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damage,
    ::testing::Values(DamageCase{"FullHit", 100, 100, false, 0, 1}, DamageCase{"HalfPointLeftIsDead", 100, 99.5f, false, 0.5f, 1},
                      DamageCase{"Survives", 100, 30, false, 70, 0}, DamageCase{"Invulnerable", 100, 500, true, 100, 0},
                      DamageCase{"NegativeDamageHealsNothing", 50, -20, false, 50, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first hit takes 100 to -50 and the value is kept. With showHpUnderZero off, the next hit
// brings it to 0 instead of -60, without a second "Die".
TEST(FPSPlayerTest, AHitOnTheDeadClampsOnlyWhenNotShowingHealthBelowZero) {
  PlayerRig rig;
  rig.player->ApplyDamage(150, nullptr, false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, -50);
  rig.player->showHpUnderZero = false;
  rig.player->ApplyDamage(10, nullptr, false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 0);
  EXPECT_EQ(rig.deaths->deaths, 1);
}

// Invulnerability stops the loss of health but not the flash, the jolt or the sound, so all of
// these are read from one hit of 20 that leaves 100.
TEST(FPSPlayerTest, FeedbackComesEvenWhenInvulnerableAndPainSoundsAreSpacedOut) {
  PlayerRig rig;
  GameObject& flash = *rig.root->findChild("PainFlash");
  EXPECT_FALSE(flash.activeSelf());  // hidden until the first hit
  rig.player->invulnerable = true;
  const glm::quat before = rig.camera->transform().localRotation();

  rig.player->ApplyDamage(20, nullptr, false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
  EXPECT_TRUE(flash.activeSelf());
  const engine::Color red = flash.getComponent<engine::ScreenTint>()->color;
  EXPECT_GT(red.a, 0.29f);  // the scene's pain colour, a little stronger at random
  EXPECT_GT(red.r, red.g);
  // The dot product of two unit quaternions is the cosine of half the angle between them, and abs
  // is needed because q and -q are the same rotation. Below 0.9999 means a turn of more than about
  // 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(before, rig.camera->transform().localRotation())), 0.9999f);  // the view jolts
  const float gate = rig.player->gotHitTimer;
  EXPECT_GE(gate, 0.5f);  // a pain sound played and closed the gate for 0.5 … 0.75 s
  EXPECT_TRUE(rig.player->otherfx->isPlaying());

  rig.seconds(0.3);  // a second hit within 0.5 s plays nothing
  rig.player->ApplyDamage(5, nullptr, false);
  EXPECT_FLOAT_EQ(rig.player->gotHitTimer, gate);
  // Now 0.8 s have passed since the first hit, beyond the longest gate of 0.75 s, so the result
  // does not depend on the random length.
  rig.seconds(0.5);
  rig.player->ApplyDamage(5, nullptr, false);
  EXPECT_GT(rig.player->gotHitTimer, gate);

  rig.seconds(1);  // the flash has faded and hidden itself
  EXPECT_FALSE(flash.activeSelf());
}

TEST(FPSPlayerTest, OwnLabelsRoundHalfToEvenAndColourTheLowValues) {
  PlayerRig rig;
  auto& label = rig.world.createObject("HP").addComponent<engine::ui::Label>();
  auto& shadow = rig.world.createObject("HPShadow").addComponent<engine::ui::Label>();
  label.color = {0.9f, 0.9f, 0.9f, 1};
  rig.player->healthText = &label;
  rig.player->healthTextShadow = &shadow;
  struct Row {
    float hp;
    const char* text;
    engine::Color color;
  };
  // The order of the rows matters: 60 comes after the yellow and red ones, so it shows that the
  // label gets its own colour back. 98.5 is an exact half and goes to the even 98, where rounding
  // halves up would give 99.
  for (const Row& r : {Row{99.9f, "100", {0.9f, 0.9f, 0.9f, 1}}, Row{98.5f, "98", {0.9f, 0.9f, 0.9f, 1}},
                       Row{40, "40", {1, 1, 0, 1}}, Row{25, "25", {1, 0, 0, 1}}, Row{60, "60", {0.9f, 0.9f, 0.9f, 1}}}) {
    rig.player->hitPoints = r.hp + 1;
    rig.player->ApplyDamage(1, nullptr, false);
    EXPECT_EQ(label.text, r.text) << r.hp;
    EXPECT_EQ(shadow.text, r.text) << r.hp;
    EXPECT_EQ(label.color, r.color) << r.hp;
  }
}

// 190 + 25 would be 215 and stops at 200. At 0.5 the player already counts as dead, so a heal of
// 50 changes nothing.
TEST(FPSPlayerTest, HealingStopsAtTheMaximumAndNeverWakesTheDead) {
  PlayerRig rig;
  rig.player->hitPoints = 190;
  rig.player->HealPlayer(25, false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 200);
  rig.player->hitPoints = 50;
  rig.player->HealPlayer(-10, false);  // a bad item hurts, through the damage path
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 40);
  EXPECT_GT(rig.player->timeLastDamaged, 0.f);
  rig.player->hitPoints = 0.5f;
  rig.player->HealPlayer(50, false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 0.5f);
}

// After 8 s, one second of refill has run: 50 + 25 = 75, with 2 points of slack. Three more
// seconds would give 150, but the refill ends at 100, below the 200 that healing can reach.
TEST(FPSPlayerTest, RegenerationWaitsAfterTheLastHitThenRefillsToItsCeiling) {
  PlayerRig rig;
  rig.player->regenerateHealth = true;
  rig.player->ApplyDamage(50, nullptr, false);
  rig.seconds(6.5);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 50);
  rig.seconds(1.5);  // 7 s have passed: 25 per second from then on
  EXPECT_NEAR(rig.player->hitPoints, 75, 2);
  rig.seconds(3);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
}

// A sword that blocks half of each blow while the player is zoomed, in a real weapon holder.
struct BlockingRig : PlayerRig {
  GameObject* sword = nullptr;
  BlockingRig() {
    GameObject* holder = root->findChild("CameraPivot/MainCamera/Weapons");
    GameObject& hands = world.createObject("Hands", holder);
    sword = &world.createObject("Sword", holder);
    sword->setActive(false);
    engine::Component& weapon = sword->addComponent<WeaponBehavior>();
    // The fields are set by name, and checking the result makes a renamed field fail here instead
    // of leaving a sword that does not block. It has to be EXPECT, as ASSERT cannot return from a
    // constructor.
    EXPECT_TRUE(reflected::set(&weapon, "zoomIsBlock", true));
    EXPECT_TRUE(reflected::set(&weapon, "blockDefenseAmt", 0.5f));
    EXPECT_TRUE(reflected::set(&weapon, "blockCoverage", 0.5f));
    auto& weapons = holder->addComponent<PlayerWeapons>();
    weapons.weaponOrder = {&hands, sword};
    weapons.firstWeapon = 1;
    player->PlayerWeaponsComponent = &weapons;
    seconds(3);  // drawn and past its first shot time
  }
  GameObject& attacker(glm::vec3 at) {
    GameObject& o = world.createObject("Attacker");
    o.transform().setPosition(at);
    return o;
  }
};

// Four hits of 20 in a row: the one from the front while zoomed costs 10, the others (from behind,
// without an attacker, from the front without zoom) cost 20, so 100 goes to 90, 70, 50 and 30.
TEST(FPSPlayerTest, ABlockingWeaponHalvesBlowsFromTheFrontOnly) {
  BlockingRig rig;
  ASSERT_EQ(rig.player->currentWeapon().behavior(), rig.sword->getComponent<WeaponBehavior>());
  // Set straight on the player, and no frame runs before the hits, so the zoom input has no chance
  // to reset it.
  rig.player->zoomed = true;
  const glm::vec3 at = rig.body->transform().position();
  rig.player->ApplyDamage(20, &rig.attacker(at + rig.body->transform().forward() * 3.f), false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 90);
  EXPECT_FALSE(rig.player->blockState);  // cleared again: hits do not cancel this block
  rig.player->ApplyDamage(20, &rig.attacker(at - rig.body->transform().forward() * 3.f), false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 70);
  rig.player->ApplyDamage(20, nullptr, false);  // no attacker, no block
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 50);
  rig.player->zoomed = false;
  rig.player->ApplyDamage(20, &rig.attacker(at + rig.body->transform().forward() * 3.f), false);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 30);
}

TEST(FPSPlayerTest, BulletTimeSlowsTheGameAndThePhysicsStepFollows) {
  PlayerRig rig;
  const float step = rig.world.time().fixedDeltaTime();
  rig.player->StartBulletTime(2);
  EXPECT_TRUE(rig.player->bulletTimeActive);
  rig.seconds(1);
  engine::Time& time = rig.world.time();
  EXPECT_NEAR(time.timeScale(), rig.player->bulletTimeSpeed, 1e-4);
  EXPECT_NEAR(time.fixedDeltaTime(), step * time.timeScale(), 1e-4);
  // The physics still steps 50 times per real second, each step shorter.
  const long before = static_cast<long>(rig.world.time().fixedTime() / time.fixedDeltaTime());
  rig.seconds(1);
  // Fixed time divided by the current step gives a count of steps. In one real second fixed time
  // grows by timeScale, and with a normal step of 0.02 that makes timeScale / (0.02 * timeScale) =
  // 50.
  const long after = static_cast<long>(rig.world.time().fixedTime() / time.fixedDeltaTime());
  EXPECT_NEAR(after - before, 50, 2);
  rig.player->StartBulletTime(0.1f);  // already on: this one ends at once and does not cut it short
  rig.seconds(1);
  EXPECT_TRUE(rig.player->bulletTimeActive);
  // Two seconds of scaled time later it ends, and the game comes back to full speed.
  EXPECT_TRUE(rig.until([&] { return !rig.player->bulletTimeActive; }, 8));
  rig.seconds(1);
  EXPECT_FLOAT_EQ(time.timeScale(), 1);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime(), step);
}

TEST(FPSPlayerTest, TheBulletTimeInputTogglesItAndSpeedsTheWalkUp) {
  PlayerRig rig;
  rig.controls->bulletTimePress = true;
  rig.frames(1);
  rig.controls->bulletTimePress = false;
  EXPECT_TRUE(rig.player->bulletTimeActive);
  EXPECT_FLOAT_EQ(rig.walker->moveSpeedMult, 2);
  rig.seconds(0.5);
  rig.controls->bulletTimePress = true;
  rig.frames(1);
  EXPECT_FALSE(rig.player->bulletTimeActive);
  EXPECT_FLOAT_EQ(rig.walker->moveSpeedMult, 1);
}

TEST(FPSPlayerTest, TheSlowStepDoesNotOutliveThePlayer) {
  PlayerRig rig;
  rig.player->StartBulletTime(10);
  rig.seconds(1);
  // Without this the last check could pass even if the step had never been shortened from 0.02.
  ASSERT_LT(rig.world.time().fixedDeltaTime(), 0.015f);
  rig.world.destroy(*rig.root);  // the scene ends in slow motion
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.world.time().fixedDeltaTime(), 0.02f);
}

struct ZoomCase {
  const char* name;
  ZoomMode mode;
  double holdFor;
  bool zoomedAfterRelease;
};

class Zoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, FollowsTheZoomModeOnPressAndRelease) {
  const ZoomCase& c = GetParam();
  PlayerRig rig;
  rig.body->getComponent<Ironsights>()->zoomMode = c.mode;
  rig.controls->zoomHold = true;
  rig.frames(1);
  EXPECT_TRUE(rig.player->zoomed);
  EXPECT_TRUE(rig.walker->zoomSpeed);
  rig.seconds(c.holdFor);
  rig.controls->zoomHold = false;
  rig.frames(1);
  EXPECT_EQ(rig.player->zoomed, c.zoomedAfterRelease);
}

// In the mode "both" the length of the press decides: 0.2 s counts as a tap and the zoom stays,
// 0.6 s counts as a hold and the zoom ends with the release.
INSTANTIATE_TEST_SUITE_P(Modes, Zoom,
                         ::testing::Values(ZoomCase{"HoldReleases", ZoomMode::hold, 0.2, false},
                                           ZoomCase{"ToggleStays", ZoomMode::toggle, 2, true},
                                           ZoomCase{"BothTapStays", ZoomMode::both, 0.2, true},
                                           ZoomCase{"BothLongPressReleases", ZoomMode::both, 0.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FPSPlayerTest, NoZoomDuringAReload) {
  PlayerRig rig;
  rig.body->getComponent<Ironsights>()->reloading = true;
  rig.controls->zoomHold = true;
  rig.frames(2);
  EXPECT_FALSE(rig.player->zoomed);
}

// The alpha falls by about 1 per second: near 0.5 after half a second, and after 1.1 s the object
// has hidden itself.
TEST(FPSPlayerTest, TheLevelComesInFromBlack) {
  PlayerRig rig;
  GameObject& fade = *rig.root->findChild("LevelFade");
  const float start = fade.getComponent<engine::ScreenTint>()->color.a;
  EXPECT_GT(start, 0.9f);
  rig.seconds(0.5);
  EXPECT_NEAR(fade.getComponent<engine::ScreenTint>()->color.a, 0.5f, 0.1f);
  rig.seconds(0.6);
  EXPECT_FALSE(fade.activeSelf());
}

TEST(FPSPlayerTest, TheHitMarkerShowsForAMomentAfterAHit) {
  PlayerRig rig;
  GameObject& marker = rig.world.createObject("HitMarker");
  auto& image = marker.addComponent<engine::ui::Image>();
  marker.setActive(false);
  rig.player->hitMarkerObj = &marker;
  rig.player->UpdateHitTime();
  rig.frames(1);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_FLOAT_EQ(image.color.a, 0.7f);
  EXPECT_TRUE(rig.player->hitMarkerState);
  rig.seconds(0.35);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_FALSE(rig.player->hitMarkerState);
}

}  // namespace

namespace {

// The enemies' damage parts as the aim sees them: a body part that names its character, and the
// character's friend flag.
class PartStandIn : public engine::Component {
 public:
  engine::Ref<engine::Component> AIComponent;
  static void reflect(engine::TypeBuilder<PartStandIn>& t) { t.field("AIComponent", &PartStandIn::AIComponent); }
};
class CharacterStandIn : public engine::Component {
 public:
  bool isFriendlyWolf = false;
  static void reflect(engine::TypeBuilder<CharacterStandIn>& t) {
    t.field("isFriendlyWolf", &CharacterStandIn::isFriendlyWolf);
  }
};

// Starts from a state that fires, then breaks one condition at a time, so that each refusal has a
// single cause: the friend flag, the layer, then the direction of the view.
TEST(FPSPlayerTest, AutomaticFireShootsWhileTheCrosshairRestsOnAnEnemyPart) {
  PlayerRig rig;
  rig.world.registry().add<PartStandIn>("LocationDamage");
  rig.world.registry().add<CharacterStandIn>("CharacterDamage");
  rig.store.setString("isManualShoot", "NO");
  GameObject& soldier = rig.world.createObject("Soldier");
  auto& character = soldier.addComponent<CharacterStandIn>();
  GameObject& chest = rig.box("Chest", {0, 1.9f, 6}, {1, 1, 1}, "Flesh");
  chest.setParent(&soldier, true);
  chest.setLayer(13);
  chest.addComponent<PartStandIn>().AIComponent = &character;
  rig.frames(2);
  EXPECT_TRUE(rig.controls->fireHold);

  character.isFriendlyWolf = true;  // the friendly soldier is never shot
  rig.frames(1);
  EXPECT_FALSE(rig.controls->fireHold);
  character.isFriendlyWolf = false;
  chest.setLayer(0);  // a crate, not a character
  rig.frames(1);
  EXPECT_FALSE(rig.controls->fireHold);
  chest.setLayer(13);
  rig.look->rotationX = 60;  // the crosshair leaves it
  rig.seconds(0.5);
  EXPECT_FALSE(rig.controls->fireHold);

  rig.store.setString("isManualShoot", "YES");  // manual: the fire button alone decides
  // The crosshair still points away, where automatic fire has just cleared fireHold. That the
  // value now stays true for two frames shows that the automatic aim leaves it alone.
  rig.controls->fireHold = true;
  rig.frames(2);
  EXPECT_TRUE(rig.controls->fireHold);
}

}  // namespace
