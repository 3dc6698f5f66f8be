// Hits on a terrorist through the relays on its body: the health they take, the one kill report,
// the head shot, the alert that the first hit spreads, the ragdoll left in its pose, and what a
// grenade and a flashbang do to it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/RemoveBody.h"
#include "enemies/TerroristController.h"
#include "enemies/TerroristDamageRelay.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TerroristFigure.h"
#include "player/ExplosiveObject.h"
#include "player/FlashbangObject.h"
#include "tests/enemies/TerroristWorld.h"

using namespace terrorist_test;

namespace {

// The part must exist and carry a relay, since the result is handed back by reference. The checks
// are EXPECT because ASSERT returns without a value and so cannot be used in a function that
// returns one.
TerroristDamageRelay& relay(TerroristController& t, const char* part) {
  GameObject* bone = t.gameObject().findChild(part);
  EXPECT_NE(bone, nullptr) << part;
  auto* r = bone ? bone->getComponent<TerroristDamageRelay>() : nullptr;
  EXPECT_NE(r, nullptr) << part << " has no relay";
  return *r;
}

// Hits go in through a relay, not the controller, so the part's multiplier takes its share in what
// is lost. The shot runs along +z from z = -20, the end of the ground where the player stands.
void shoot(TerroristDamageRelay& r, float damage, bool head = false) {
  r.ApplyDamage(damage, {0, 0, 1}, {0, 1.6f, -20}, nullptr, true, false, head);
}

TEST(TerroristDamage, EveryBodyPartPassesItsHitsToItsTerrorist) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  w.settle();
  for (const char* part : {"Hips", "Chest", "Head", "UpperArmL", "ForearmL", "UpperArmR", "ForearmR", "ThighL", "ShinL",
                           "ThighR", "ShinR"}) {
    TerroristDamageRelay& r = relay(t, part);
    EXPECT_EQ(r.damageManager.get(), &t) << part;
  }
  // Only the order of the two multipliers is fixed here, so either can be retuned as long as the
  // head stays the more costly.
  EXPECT_GT(relay(t, "Head").damageMultiplier, relay(t, "Chest").damageMultiplier);
  const float before = t.Health;
  shoot(relay(t, "ShinL"), 10);
  // The expected loss is worked out from the relay's own multiplier, so the check holds whatever
  // the template gives a shin.
  EXPECT_FLOAT_EQ(t.Health, before - 10 * relay(t, "ShinL").damageMultiplier);
  EXPECT_FALSE(t.GetAlert);
  EXPECT_EQ(w.kills(), 0);
}

TEST(TerroristDamage, AFiftyPointHitDoubledKillsAHundredAndASecondHitInTheFrameIsNoSecondKill) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  // The reference t dangles once the body is destroyed. The Ref turns false instead, so it can
  // still be asked afterwards.
  engine::Ref<GameObject> body = &t.gameObject();
  t.Health = t.totalhealth = 100;
  w.settle();
  TerroristDamageRelay& chest = relay(t, "Chest");
  // 50 points times 2 is exactly the 100 of health, so this also covers the edge where health
  // lands on zero and not below it.
  chest.damageMultiplier = 2;
  shoot(chest, 50);
  ASSERT_TRUE(t.dead);
  EXPECT_EQ(t.Health, 0);
  // No frame has run since the kill, so the dead body and its relay are still there to be hit, as
  // with two pellets of one shot.
  shoot(chest, 50);
  EXPECT_EQ(w.kills(), 1);
  EXPECT_EQ(w.headShots(), 0);
  // The destroyed body goes with this frame. From here on neither t nor chest may be used.
  w.frame();
  EXPECT_FALSE(body) << "the living body is still there";
  EXPECT_NE(w.world.find("TerroristRagdoll"), nullptr) << "no ragdoll took its place";
  // Half a second more would let a late second report show up in the count.
  w.run(0.5);
  EXPECT_EQ(w.kills(), 1);
}

TEST(TerroristDamage, AHeadHitCountsAHeadShotWithTheKill) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  w.settle();
  // The last argument marks the hit as one to the head. The chest kill in the test before passes
  // false and must leave the head shot count at 0.
  shoot(relay(t, "Head"), 1000, true);
  EXPECT_EQ(w.kills(), 1);
  EXPECT_EQ(w.headShots(), 1);
}

TEST(TerroristDamage, TheFirstHitAlertsEveryTerroristAndALaterOneAlertsNobodyElse) {
  TerroristWorld w;
  TerroristController& a = w.spawn("terrorist_soldier", {-4, 0, 0}, "A");
  TerroristController& b = w.spawn("terrorist_soldier", {0, 0, 0}, "B");
  TerroristController& c = w.spawn("terrorist_soldier", {4, 0, 0}, "C");
  w.settle();
  // A was alerted before it was hit: hitting it spreads nothing.
  a.getAlert();
  // A can no longer spread an alert, so B and C must keep canAlertOther set, which the next step
  // relies on.
  shoot(relay(a, "Chest"), 5);
  EXPECT_TRUE(b.canAlertOther);
  EXPECT_TRUE(c.canAlertOther);
  // B's first hit alerts all that can still be alerted, itself too.
  shoot(relay(b, "Chest"), 5);
  EXPECT_FALSE(b.canAlertOther);
  EXPECT_FALSE(c.canAlertOther);
  // The name is looked up as a string and must match the method's spelling exactly. No frame runs
  // after the hit, so the call is still pending when it is asked for.
  EXPECT_TRUE(c.isInvoking("AlerfSoundWithDelay"));
  EXPECT_TRUE(b.isInvoking("AlerfSoundWithDelay"));
}

TEST(TerroristDamage, TheRagdollLiesInThePoseOfTheMomentOfDeath) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier", {3, 0, 2});
  t.CurrentBehave = Behave::Select;
  w.settle();
  // Turned by 60 degrees and standing off the origin, the body has a pose that a ragdoll left at
  // its default place or rotation could not match.
  t.transform().setEulerAngles({0, 60, 0});
  w.frame();
  // Both positions are copied before the shot, while the living body still has its bones in place.
  const glm::vec3 head = t.gameObject().findChild("Head")->transform().position();
  const glm::vec3 hips = t.gameObject().findChild("Hips")->transform().position();
  shoot(relay(t, "Chest"), 1000);
  // Read straight after the shot with no frame between, so physics has not yet moved the ragdoll
  // away from the copied pose.
  GameObject* ragdoll = t.deadRagdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_LT(glm::distance(ragdoll->findChild("Head")->transform().position(), head), 0.01f);
  EXPECT_LT(glm::distance(ragdoll->findChild("Hips")->transform().position(), hips), 0.01f);
  EXPECT_TRUE(ragdoll->getComponent<RemoveBody>()->enabled()) << "the ragdoll would lie there for good";
  // It wears the clothes of its kind (the soldiers' desert ones), not the ragdoll's own.
  EXPECT_EQ(ragdoll->getComponent<engine::TerroristFigure>()->skin, engine::TerroristSkin::Desert);
  // The push of the shot sets it moving along the shot.
  w.run(0.1);
  // The fastest of all the ragdoll's bodies decides, so one limb in motion is enough and it does
  // not matter which bone took the push.
  float moving = 0;
  for (auto* b : ragdoll->getComponentsInChildren<engine::Rigidbody>()) moving = std::max(moving, glm::length(b->velocity()));
  EXPECT_GT(moving, 0.5f);
}

TEST(TerroristDamage, AGrenadeAtItsFeetKillsItOnce) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier", {0, 0, 5});
  w.settle();
  GameObject* grenade = w.world.instantiate("grenade", {1, 0.3f, 5}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(grenade, nullptr);
  auto* charge = grenade->getComponent<ExplosiveObject>();
  // The damage goes to the grenade, not the terrorist: one point more than its hit points sets it
  // off without waiting for a fuse.
  charge->ApplyDamage(charge->hitPoints + 1);
  w.run(0.5);
  EXPECT_EQ(w.kills(), 1);
  // The ragdoll must not count as a terrorist either, so the search has to come back empty.
  EXPECT_EQ(w.world.findObjectsOfType<TerroristController>().size(), 0u);
  (void)t;
}

TEST(TerroristDamage, AGrenadeFarOffHurtsNothingAndOneNearByHurtsWithoutKilling) {
  TerroristWorld w;
  TerroristController& near = w.spawn("terrorist_chief", {0, 0, 5}, "Near");
  TerroristController& far = w.spawn("terrorist_chief", {20, 0, 5}, "Far");
  // With 5000 points the near one outlives the blast, so the loss of health can be read from it.
  // It stands 2 units from the grenade, the far one 18.
  near.Health = near.totalhealth = 5000;
  w.settle();
  GameObject* grenade = w.world.instantiate("grenade", {2, 0.3f, 5}, glm::quat(1, 0, 0, 0));
  auto* charge = grenade->getComponent<ExplosiveObject>();
  charge->ApplyDamage(charge->hitPoints + 1);
  w.run(0.3);
  EXPECT_LT(near.Health, 5000.0f);
  EXPECT_FALSE(near.dead);
  // The far one keeps its template health, so it is compared with its own total and not with a
  // number.
  EXPECT_FLOAT_EQ(far.Health, far.totalhealth);
  EXPECT_EQ(w.kills(), 0);
}

TEST(TerroristFlash, AFlashbangItSeesBlindsItForItsFlashTime) {
  TerroristWorld w;
  TerroristController& facing = w.spawn("terrorist_soldier", {0, 0, 0}, "Facing");
  facing.CurrentBehave = Behave::Select;
  // Both are set to 2, as the test ends by expecting flashTime back at its starting value after
  // the blindness has run out.
  facing.flashTime = facing.initialFlashTime = 2;
  w.settle();
  // The flashbang lies at z = -4, on the side the terrorist faces, so it is in its view.
  GameObject* bang = w.world.instantiate("flashbang", {0, 1, -4}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(bang, nullptr);
  bang->getComponent<FlashbangObject>()->Burst();
  // Burst has to blind at once: no frame runs before this check.
  EXPECT_TRUE(facing.isFlashed);
  EXPECT_TRUE(TerroristWorld::param(facing, "isFlash"));
  w.run(1.5);
  EXPECT_TRUE(facing.isFlashed);
  // 1.5 s is inside the 2 s of blindness and 1.5 + 0.7 = 2.2 s is past it, which leaves a margin
  // of some frames on both sides.
  w.run(0.7);
  EXPECT_FALSE(facing.isFlashed);
  EXPECT_FALSE(TerroristWorld::param(facing, "isFlash"));
  EXPECT_FLOAT_EQ(facing.flashTime, 2.0f) << "its flash time was not restored";
}

}  // namespace
