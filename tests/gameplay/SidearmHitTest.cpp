// The secondary guns fired as a player fires them in level 1 of the town: drawn with the HUD's
// secondary-gun button, the fire button tapped once per shot, each of them wounds whatever it is
// aimed at, a soldier, a terrorist, a dog and a tank's hull, 15 m away as well as up close.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/TerroristController.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/ExplosiveObject.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "tests/gameplay/ClassicScene.h"

namespace sidearm_hit {

using classic_test::ClassicScene;

constexpr const char* kFire = "HUD/HudRoot/Fire";

struct Target {
  const char* name;
  const char* templ;  // what is placed before the player
  const char* part;   // the part aimed at, below the placed object
  float distance;
};

struct Case {
  int gun;  // the game's gun index of the secondary
  Target target;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.gun << " at " << c.target.name; }

/// Whatever the target has left to take.
float healthOf(engine::GameObject& o) {
  if (auto* t = o.getComponent<TerroristController>()) return t->Health;
  if (auto* d = o.getComponentInChildren<CharacterDamage>({.includeInactive = true})) return d->hitPoints;
  if (auto* e = o.getComponentInChildren<ExplosiveObject>()) return e->hitPoints;
  return -1;
}

/// A creature kept where it stands (its legs off, its brain awake so its body takes damage).
void holdStill(engine::GameObject& o) {
  if (auto* legs = o.getComponent<engine::NavMeshAgent>()) legs->setEnabled(false);
}

engine::GameObject* find(engine::GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (engine::GameObject* child : o.children())
    if (engine::GameObject* found = find(*child, name)) return found;
  return nullptr;
}

/// Level 1 played with the secondary gun `gun` drawn by its HUD button, fire by the button or
/// automatic.
void playWithSecondary(ClassicScene& scene, int gun, bool manual) {
  scene.store().setString("isManualShoot", manual ? "YES" : "NO");
  scene.store().setInt("SecondaryWeapon", gun);
  scene.play();
  scene.player().invulnerable = true;
  scene.tap("HUD/HudRoot/SecondGun");
  scene.wait(1.5);
  ASSERT_EQ(scene.gc().playerWeapons->currentWeapon, gun + 1) << "the secondary was not drawn";
}

/// The target placed on open ground this far ahead of the start, kept where it stands.
engine::GameObject* placeAhead(ClassicScene& scene, const char* templ, float distance) {
  const engine::Transform& eye = scene.eye().transform();
  glm::vec3 ahead = eye.forward();
  ahead.y = 0;
  const glm::vec3 spot = eye.position() + glm::normalize(ahead) * distance;
  engine::GameObject* placed = scene.world().instantiate(templ, {spot.x, 0, spot.z}, glm::quat(1, 0, 0, 0));
  if (placed) holdStill(*placed);
  scene.frames(2);
  return placed;
}

class SidearmHit : public ::testing::TestWithParam<Case> {};

TEST_P(SidearmHit, EachTapOfFireWoundsWhatTheSecondaryIsAimedAt) {
  const Case& c = GetParam();
  ClassicScene scene(1);
  playWithSecondary(scene, c.gun, true);
  if (HasFatalFailure()) return;
  WeaponBehavior& gun = *scene.gc().weapons[c.gun].get();
  // Held by reference: a target shot dead may be replaced by its corpse.
  engine::Ref<engine::GameObject> placed(placeAhead(scene, c.target.templ, c.target.distance));
  ASSERT_TRUE(placed);
  engine::Ref<engine::GameObject> part(find(*placed, c.target.part));
  ASSERT_NE(part, nullptr) << "no " << c.target.part;
  const float before = healthOf(*placed);
  ASSERT_GT(before, 0);

  const int rounds = gun.bulletsLeft;
  int taps = 0;
  for (; taps < 2 && part; ++taps) {
    scene.aimAt(part->transform().position());
    scene.tap(kFire);
    scene.wait(0.4);
  }
  EXPECT_EQ(gun.bulletsLeft, rounds - taps) << "a tap did not fire one shot";
  EXPECT_LT(placed ? healthOf(*placed) : 0, before) << "the shots never wounded the " << c.target.name;
}

const Target kTargets[] = {
    {"soldier", "soldier_enemy", "Chest", 15},
    {"terrorist", "terrorist_fighter", "Chest", 15},
    {"dog", "dog_enemy", "Body", 6},
    {"tank", "tank_enemy", "Hull", 15},
};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int gun : {5, 6})
    for (const Target& t : kTargets) all.push_back({gun, t});
  return all;
}

INSTANTIATE_TEST_SUITE_P(LevelOne, SidearmHit, ::testing::ValuesIn(cases()), [](const auto& info) {
  return std::string(info.param.gun == 5 ? "Pistol" : "SilencedPistol") + "_" + info.param.target.name;
});

// With automatic fire a gun that fires once per press keeps firing while the crosshair stays on
// a soldier, as the rifle does, rather than firing once and holding the trigger down.
class SidearmAutoFire : public ::testing::TestWithParam<int> {};

TEST_P(SidearmAutoFire, WithAutomaticFireItKeepsFiringWhileTheCrosshairIsOnASoldier) {
  ClassicScene scene(1);
  playWithSecondary(scene, GetParam(), false);
  if (HasFatalFailure()) return;
  WeaponBehavior& gun = *scene.gc().weapons[GetParam()].get();
  engine::GameObject* soldier = placeAhead(scene, "soldier_enemy", 15);
  ASSERT_NE(soldier, nullptr);
  engine::Ref<CharacterDamage> life = soldier->getComponentInChildren<CharacterDamage>({.includeInactive = true});
  engine::Ref<engine::GameObject> chest(find(*soldier, "Chest"));
  ASSERT_TRUE(life && chest);
  const int shots = gun.shotsFired;
  // Two seconds with the sights held on his chest.
  for (int i = 0; i < 10 && life && life->hitPoints > 0 && chest; ++i) {
    scene.aimAt(chest->transform().position(), false);
    scene.wait(0.2);
  }
  EXPECT_GE(gun.shotsFired - shots, 4) << "automatic fire stopped after the first shot";
  EXPECT_FALSE(life && life->hitPoints > 0) << "the soldier was not shot down";
}

INSTANTIATE_TEST_SUITE_P(LevelOne, SidearmAutoFire, ::testing::Values(5, 6), [](const auto& info) {
  return std::string(info.param == 5 ? "Pistol" : "SilencedPistol");
});

}  // namespace sidearm_hit
