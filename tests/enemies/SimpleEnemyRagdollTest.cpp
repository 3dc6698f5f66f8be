// A simple enemy whose bullet death is a ragdoll falls from the pose it was shot in.
#include <gtest/gtest.h>

#include "gameplay/GameController.h"
#include "tests/enemies/SimpleEnemyRange.h"

namespace {

TEST(SimpleEnemyRagdoll, AStraferShotWhileStrafingFallsFromThePoseItWasIn) {
  range_test::Range range;
  range.start();
  range.scene().wait(2.2);
  range.noneWatching();
  range.standBefore("Strafer2", 6);
  range.enemy("Strafer2").sawPlayerInRange(&range.playerObject());
  range.scene().wait(1.0);
  engine::GameObject& strafer = range.object("Strafer2");
  ASSERT_NE(range.state("Strafer2"), "IdleUnAware");  // on its feet with the rifle up
  GameController::instance->hitEnemy(500, &range.object("Strafer2/Chest"), glm::vec3(0, 0, 1));
  ASSERT_TRUE(range.enemy("Strafer2").isDead);
  // The moment it goes limp, before any physics: the support hand is out on the rifle, not
  // hanging at its side as in the template's rest pose.
  const glm::vec3 hand =
      strafer.transform().inverseTransformPoint(range.object("Strafer2/ForearmL").transform().position());
  EXPECT_GT(hand.z, 0.15f);
}

}  // namespace
