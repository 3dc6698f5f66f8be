/*
 * Times grenades from the template by running physics frames and reading `detonated`, the pool
 * index and the damage a dummy has lost. The three tests follow one life: the fuse set at the
 * throw, the delayed blast, then removal or return to waiting for reuse.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/player/GrenadeTestWorld.h"

using namespace grenade_test;

namespace {

TEST(GrenadeFuse, HoldingTheThrowCooksTheFuse) {
  struct Case {
    float held;  // share of the 3-second longest hold
    double fuse;
  };
  for (const Case& c : {Case{0, 2.2}, Case{0.5f, 1.2}, Case{1, 0.2}}) {
    SCOPED_TRACE(c.held);
    // The cases fit 2 × (1 − held) + 0.2, so half a hold gives 2 × 0.5 + 0.2 = 1.2 seconds.
    const float fuse = GrenadeObject::cookedFuse(2, c.held);
    EXPECT_NEAR(fuse, c.fuse, 1e-6);
    GrenadeWorld w;
    GameObject& g = w.grenade({0, 0.06f, 0}, fuse);
    auto& explosive = *g.getComponent<ExplosiveObject>();
    // Stops 0.05 s short of the fuse; the next 0.1 s carries the clock just past it.
    w.run(c.fuse - 0.05);
    EXPECT_FALSE(explosive.detonated);
    w.run(0.1);
    EXPECT_TRUE(explosive.detonated);
  }
}

TEST(GrenadeFuse, TheBlastComesAMomentAfterDetonationAndAOneOffIsThenRemoved) {
  GrenadeWorld w;
  ExplosiveObject& target = w.dummy({3.5f, 0.5f, 0});
  GameObject& g = w.grenade({0, 0.5f, 0}, 0.5f);
  // Index 0 marks a one-off; the template's own index is 1, which would leave the object hidden
  // instead of removed.
  g.getComponent<ExplosiveObject>()->objectPoolIndex = 0;
  engine::Ref<GameObject> ref(&g);
  ASSERT_TRUE(w.until([&] { return g.getComponent<ExplosiveObject>()->detonated; }, 1));
  EXPECT_EQ(GrenadeWorld::taken(target), 0);
  w.run(0.25);
  EXPECT_NEAR(GrenadeWorld::taken(target), 100, 0.01);  // 3.5 of 7 units: half of 200
  // Gone once its bang has faded; the blast is never dealt twice.
  EXPECT_TRUE(w.until([&] { return !ref; }, 10));
  EXPECT_NEAR(GrenadeWorld::taken(target), 100, 0.01);
}

TEST(GrenadeFuse, APooledGrenadeComesBackArmedForTheNextThrow) {
  GrenadeWorld w;
  engine::LogCapture quiet;
  GameObject& g = w.grenade({0, 0.5f, 0}, 0.3f);
  auto& explosive = *g.getComponent<ExplosiveObject>();
  ASSERT_EQ(explosive.objectPoolIndex, 1);
  ASSERT_TRUE(w.until([&] { return !g.activeSelf(); }, 10));  // no pool in this scene: it waits hidden
  EXPECT_FALSE(explosive.detonated);
  EXPECT_FLOAT_EQ(explosive.hitPoints, explosive.initialHitPoints);
  g.setActive(true);  // thrown again
  // Longer than the 0.3 s fuse, so this passes only if reactivation restarted the countdown.
  w.run(0.35);
  EXPECT_TRUE(explosive.detonated);
}

}  // namespace
