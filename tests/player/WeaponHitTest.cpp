// What a shot does where it lands: damage by layer, the hit marker, the push on a body, the cap
// of three flesh impacts per shot, and the second cast through water.
#include "WeaponTestRig.h"
#include "engine/core/Euler.h"

namespace weapon_test {
namespace {

struct WeaponHit : ::testing::Test {
  Rig rig;
  WeaponBehavior& gun = rig.addWeapon("Rifle");
  WeaponHit() {
    gun.semiAuto = true;
    gun.damage = 25;
    gun.bulletsLeft = gun.bulletsPerClip = gun.bulletsToReload = 50;
  }
  void shoot() {
    rig.input->fireHold = true;
    rig.frame();
    rig.input->fireHold = false;
    rig.run(0.2);  // past the fire rate, and a few physics steps for the push
  }
};

TEST_F(WeaponHit, DamageGoesByLayerAndEveryDamagingHitShowsTheMarker) {
  struct Case {
    const char* name;
    int layer;
    bool bodyPart, ownerEnabled;
    int damaged, markers;
  };
  const Case cases[] = {
      {"soldier body part", 13, true, true, 1, 1},
      {"body part of a stopped soldier", 13, true, false, 0, 0},
      {"breakable prop", 1, false, true, 1, 1},
      {"explosive prop", 0, false, true, 1, 1},
      {"wall on another layer", 9, false, true, 0, 0},
  };
  GameObject& target = rig.box("Target", {0, 1.6f, 10}, glm::vec3(2), "Stone");
  auto& prop = target.addComponent<Breakable>();
  auto& ai = target.addComponent<OwnerAI>();
  auto& part = target.addComponent<BodyPart>();
  part.AIComponent = &ai;
  rig.start(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.setLayer(c.layer);
    part.setEnabled(c.bodyPart);
    ai.setEnabled(c.ownerEnabled);
    prop.hits.clear();
    part.hits.clear();
    const int markers = rig.body->hitMarkers;
    shoot();
    const std::size_t damaged = c.layer == 13 ? part.hits.size() : prop.hits.size();
    EXPECT_EQ(static_cast<int>(damaged), c.damaged);
    EXPECT_EQ(rig.body->hitMarkers - markers, c.markers);
  }
  // The soldier's part heard the player's own shot along the aim.
  target.setLayer(13);
  ai.setEnabled(true);
  shoot();
  ASSERT_FALSE(part.hits.empty());
  EXPECT_FLOAT_EQ(part.hits.back(), 25);
  EXPECT_TRUE(part.lastIsPlayer);
  EXPECT_NEAR(part.lastDir.z, 1, 1e-4f);
  EXPECT_EQ(rig.effects->impactsShown, 6);
}

TEST_F(WeaponHit, AShotPushesAPhysicsBodyAlongTheShot) {
  rig.box("Floor", {0, 0.5f, 8}, glm::vec3(4, 1, 4), "Stone");
  GameObject& crate = rig.box("Crate", {0, 1.6f, 8}, glm::vec3(1.2f), "Wood");
  auto& rb = crate.addComponent<engine::Rigidbody>();
  gun.force = 200;
  rig.start(1);
  rb.setVelocity(glm::vec3(0));
  shoot();
  EXPECT_EQ(gun.shotsFired, 1);
  EXPECT_EQ(rig.effects->impactsShown, 1);
  EXPECT_GT(rb.velocity().z, 0.5f);
}

TEST_F(WeaponHit, NinePelletsIntoFleshDamageNineTimesButDrawThreeImpacts) {
  gun.projectileCount = 9;
  gun.shotSpread = 0.02f;
  GameObject& soldier = rig.box("Soldier", {0, 1.6f, 6}, glm::vec3(2, 3, 1), "Flesh", 13);
  auto& ai = soldier.addComponent<OwnerAI>();
  auto& part = soldier.addComponent<BodyPart>();
  part.AIComponent = &ai;
  rig.start(1);
  shoot();
  EXPECT_EQ(part.hits.size(), 9u);
  EXPECT_EQ(gun.hitCount, 9);
  EXPECT_EQ(rig.effects->impactsShown, 3);
  EXPECT_EQ(gun.bulletsLeft, 49);  // one cartridge for the whole shot
}

TEST_F(WeaponHit, AShotIntoWaterAlsoHitsWhatLiesBelowWithoutASecondImpact) {
  // The player looks down at a pond: a water trigger volume on the water layer over a crate.
  rig.player->transform().setPosition({0, 6, 0});
  rig.holder->transform().setRotation(engine::eulerToQuat({90, 0, 0}));
  GameObject& water = rig.box("Pond", {0, 1, 0}, glm::vec3(6, 2, 6), "Water", 4);
  water.getComponent<engine::BoxCollider>()->isTrigger = true;
  GameObject& crate = rig.box("Crate", {0, 0.25f, 0}, glm::vec3(1, 0.5f, 1), "Wood");
  auto& prop = crate.addComponent<Breakable>();
  rig.start(1);
  shoot();
  ASSERT_EQ(prop.hits.size(), 1u);
  EXPECT_EQ(rig.effects->impactsShown, 1);  // the splash only
}

}  // namespace
}  // namespace weapon_test
