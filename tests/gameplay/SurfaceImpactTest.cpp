// What a shot leaves where it lands, fired with the real rifle through the HUD's fire button: in
// level 1 of the town the ground, a wall, a crate and a container each throw up their own impact
// (dust in the surface's colour, chips, sparks) and keep a mark; a body, of any kind of enemy and
// wherever it is struck, shows a small blood puff and neither sparks nor a mark.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SceneComponents.h"
#include "enemies/AI.h"
#include "player/WeaponEffects.h"
#include "tests/enemies/SimpleEnemyRange.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

constexpr const char* kImpacts = "Player/CameraPivot/MainCamera/Weapons/Impacts/";
constexpr const char* kFire = "HUD/HudRoot/Fire";

int particles(ClassicScene& scene, const std::string& impact) {
  engine::GameObject* o = scene.world().find(kImpacts + impact, true);
  const auto* ps = o ? o->getComponent<engine::ParticleSystem>() : nullptr;
  return ps ? ps->particleCount() : 0;
}

/// A bullet mark riding on the object or anything below it.
const engine::GameObject* markOn(const engine::GameObject& o) {
  for (const engine::GameObject* child : o.children()) {
    if (child->name().rfind("BulletMark", 0) == 0 && child->activeSelf()) return child;
    if (const engine::GameObject* below = markOn(*child)) return below;
  }
  return nullptr;
}

std::size_t decals(ClassicScene& scene) {
  auto* render = scene.world().service<engine::RenderLayer>();
  return render ? render->decals().decals().size() : 0;
}

/// One shot of the rifle in hand at the point, the fire button tapped.
void shootAt(ClassicScene& scene, glm::vec3 point) {
  scene.aimAt(point);
  scene.tap(kFire);
}

/// A creature held still where it stands (its brain and legs off), so a shot finds the part aimed
/// at; its body, animation and damage stay as they are.
void holdStill(engine::GameObject& creature) {
  if (auto* brain = creature.getComponent<AI>()) brain->setEnabled(false);
  if (auto* legs = creature.getComponent<engine::NavMeshAgent>()) legs->setEnabled(false);
}

/// One shot at a part of a creature that breathes and sways: the aim follows it until fired.
void shootAtPart(ClassicScene& scene, const engine::GameObject& part) {
  scene.aimAt(part.transform().position());
  shootAt(scene, part.transform().position());
}

// --- Level surfaces -------------------------------------------------------------------------------

struct SurfaceCase {
  const char* name;
  const char* hitObject;  // the name of what the shot strikes
  glm::vec3 aim;          // seen from level 1's start
  const char* surface;    // the impact shown
  bool chips;
  bool dust;
  glm::vec3 dustColor;    // the surface's own colour
};

void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }

glm::vec3 hex(unsigned rgb) { return glm::vec3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0f; }

class SurfaceImpact : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(SurfaceImpact, EachSurfaceThrowsUpItsOwnImpactAndKeepsAMark) {
  const SurfaceCase& c = GetParam();
  ClassicScene scene(1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  auto* fx = scene.world().findObjectOfType<WeaponEffects>();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(scene.world().service<engine::RenderLayer>(), nullptr);
  const std::size_t marksBefore = decals(scene);

  shootAt(scene, c.aim);
  EXPECT_EQ(fx->lastSurface, c.surface) << "the impact shown";
  EXPECT_GT(particles(scene, c.surface), 0) << "no " << c.surface << " impact at the hit";
  EXPECT_EQ(particles(scene, std::string(c.surface) + "/Chips") > 0, c.chips) << "chips";
  if (std::string(c.surface) != "Metal") {
    EXPECT_EQ(particles(scene, "Metal"), 0) << "sparks off " << c.name;
  }
  if (c.dust) {
    auto* dust = scene.at<engine::ParticleSystem>(kImpacts + std::string(c.surface));
    ASSERT_NE(dust, nullptr);
    const glm::vec4 born = dust->emitter().settings().startColor;
    EXPECT_LT(glm::length(glm::vec3(born) - c.dustColor), 0.02f) << "the dust is not in the surface's colour";
  }

  EXPECT_EQ(decals(scene), marksBefore + 1) << "no mark drawn";
  const engine::GameObject* struck = nullptr;
  for (const auto& o : scene.world().objects())
    if (o->name() == c.hitObject && markOn(*o)) struck = o.get();
  ASSERT_NE(struck, nullptr) << "no mark rides on " << c.hitObject;
  EXPECT_EQ(struck->tag(), c.surface);
}

INSTANTIATE_TEST_SUITE_P(
    LevelOne, SurfaceImpact,
    ::testing::Values(
        SurfaceCase{"Ground", "Ground", {-54, 0, -79}, "Dirt", false, true, hex(0xd8c49a)},
        SurfaceCase{"TownWall", "WallSouthW", {-54, 2, -89.5f}, "Stone", true, true, hex(0xd4b383)},
        SurfaceCase{"Crates", "CrateStack", {-52, 0.6f, -86.5f}, "Wood", true, true, hex(0xb08a5c)},
        SurfaceCase{"Container", "StartShieldA", {-46, 1.3f, -74}, "Metal", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Bodies -----------------------------------------------------------------------------------------

/// After a shot into a body: the puff, and nothing a wall would show.
void expectBloodOnly(ClassicScene& scene, const engine::GameObject& body, std::size_t marksBefore) {
  auto* fx = scene.world().findObjectOfType<WeaponEffects>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->lastSurface, "Flesh") << "struck " << body.name();
  EXPECT_GT(particles(scene, "Flesh"), 0) << "no blood puff";
  // A puff: soft and slow, not bright streaks.
  auto* puff = scene.at<engine::ParticleSystem>(kImpacts + std::string("Flesh"));
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->emitter().settings().blend, engine::ParticleBlend::Alpha);
  EXPECT_EQ(puff->emitter().settings().stretch, 0.0f) << "sparks, not a puff";
  EXPECT_EQ(particles(scene, "Metal"), 0) << "sparks off a body";
  EXPECT_EQ(decals(scene), marksBefore) << "a mark drawn on a body";
  EXPECT_EQ(markOn(body), nullptr) << "a mark rides on " << body.name();
}

const engine::GameObject* tagged(const engine::GameObject& o, const char* tag) {
  if (o.compareTag(tag)) return &o;
  for (const engine::GameObject* child : o.children())
    if (const engine::GameObject* found = tagged(*child, tag)) return found;
  return nullptr;
}

class SoldierHit : public ::testing::TestWithParam<const char*> {};

TEST_P(SoldierHit, ASoldierStruckShowsBloodAndNoSparkOrMark) {
  ClassicScene scene(1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  // Up close to the guard behind his sandbags, on the open side.
  scene.object("Player")->transform().setPosition({12, 0, -71});
  holdStill(*scene.object("Level1/Guard"));
  scene.frames(2);
  engine::GameObject* part = scene.object(std::string("Level1/Guard/") + GetParam());
  ASSERT_NE(part, nullptr);
  const std::size_t marksBefore = decals(scene);
  shootAtPart(scene, *part);
  expectBloodOnly(scene, *scene.object("Level1/Guard"), marksBefore);
}

INSTANTIATE_TEST_SUITE_P(Parts, SoldierHit, ::testing::Values("Chest", "Head"),
                         [](const auto& info) { return std::string(info.param); });

class RangeHit : public ::testing::TestWithParam<bool> {};

TEST_P(RangeHit, ASimpleEnemyStruckShowsBloodAndNoSparkOrMark) {
  range_test::Range range;
  range.start();
  range.scene().wait(2.2);
  range.noneWatching();
  range.standBefore("Stationary1", 6);
  SimpleEnemy& enemy = range.enemy("Stationary1");
  enemy.HP = 5000;
  const engine::GameObject* head = tagged(range.object("Stationary1"), "EnemyHead");
  ASSERT_NE(head, nullptr);
  const glm::vec3 aim = GetParam() ? head->transform().position() : enemy.aimPoint();
  const std::size_t marksBefore = decals(range.scene());
  shootAt(range.scene(), aim);
  expectBloodOnly(range.scene(), range.object("Stationary1"), marksBefore);
}

INSTANTIATE_TEST_SUITE_P(Parts, RangeHit, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Head" : "Body"); });

TEST(DogHit, ADogStruckShowsBloodAndNoSparkOrMark) {
  range_test::Range range;
  range.start();
  range.scene().wait(2.2);
  range.noneWatching();
  engine::World& world = range.world();
  const glm::vec3 eye = range.playerObject().transform().position();
  const glm::vec3 spot = eye + glm::vec3(0, 0, 5);
  engine::GameObject* dog = world.instantiate("dog_enemy", {spot.x, 0, spot.z}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(dog, nullptr);
  holdStill(*dog);
  range.scene().frames(2);
  const engine::GameObject* body = range.scene().world().find("DogEnemy/Body", true);
  ASSERT_NE(body, nullptr);
  const std::size_t marksBefore = decals(range.scene());
  shootAtPart(range.scene(), *body);
  expectBloodOnly(range.scene(), *dog, marksBefore);
}

}  // namespace
