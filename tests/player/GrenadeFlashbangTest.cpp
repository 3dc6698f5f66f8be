/*
 * Checks how the burst of a flashbang blinds the player and the soldiers. The scene holds a player
 * looking along +Z, his camera and a hidden white-out with an image below it. Burst is called
 * directly, and the tests then read the strength of the effect, the alpha of the image and how
 * long the soldiers stay blind. Activating the white-out object starts the display, and the effect
 * hides that object again once it has faded.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "player/FlashEffectController.h"
#include "player/FlashbangObject.h"
#include "tests/player/GrenadeTestWorld.h"

using namespace grenade_test;
using npc_test::ai;

namespace {

// The player, his camera and his white-out, as a gameplay scene holds them.
struct FlashScene {
  GrenadeWorld w;
  GameObject* whiteOut = nullptr;
  engine::ui::Image* image = nullptr;
  FlashEffectController* effect = nullptr;
  GameObject* camera = nullptr;

  FlashScene() {
    // The player looks along +Z from his camera, which hears for him too.
    w.player->transform().setPosition({0, 1, 0});
    camera = &w.world.createObject("Camera", w.player);
    // With the player at height 1 the camera ends up at 1.6, the height of the bursts, so "in
    // front" lies straight along the view.
    camera->transform().setLocalPosition({0, 0.6f, 0});
    camera->addComponent<engine::AudioListener>();
    whiteOut = &w.world.createObject("WhiteOut");
    whiteOut->setActive(false);
    GameObject& img = w.world.createObject("Image", whiteOut);
    image = &img.addComponent<engine::ui::Image>();
    image->color = {1, 1, 1, 0};
    effect = &img.addComponent<FlashEffectController>();
  }
  FlashbangObject& flashbang(glm::vec3 at) {
    GameObject* f = w.world.instantiate("flashbang", at, glm::quat(1, 0, 0, 0));
    EXPECT_NE(f, nullptr);
    // Kinematic, so that gravity does not pull it away from the place where the test wants the
    // burst.
    f->getComponent<engine::Rigidbody>()->setKinematic(true);
    return *f->getComponent<FlashbangObject>();
  }
};

struct GrenadeFlashbangTest : ::testing::Test, FlashScene {
  engine::LogCapture quiet;
};

TEST_F(GrenadeFlashbangTest, TheWhiteOutIsAsStrongAsThePlayerFacedTheBurst) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool wall;
    float peak;
  };
  const Case cases[] = {
      {"in front", {0, 1.6f, 5}, false, 1},
      {"to the side", {5, 1.6f, 0}, false, 0.2f / 0.7f},
      {"behind him", {0, 1.6f, -5}, false, 0},
      {"in front, behind a wall", {0, 1.6f, 5}, true, 0},
      {"in front, out of range", {0, 1.6f, 16}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so the white-out of one burst cannot carry over into the next.
    FlashScene fresh;
    if (c.wall) fresh.w.wall({0, 1.5f, 2.5f}, {3, 3, 0.2f});
    FlashbangObject& f = fresh.flashbang(c.at);
    f.Burst();
    EXPECT_NEAR(fresh.effect->peakAlpha, c.peak, 1e-3);
    EXPECT_EQ(fresh.whiteOut->activeSelf(), c.peak > 0);
    fresh.w.run(0.1);
    EXPECT_NEAR(fresh.image->alpha(), c.peak, 1e-3);
  }
}

TEST_F(GrenadeFlashbangTest, TheWhiteOutHoldsThenFadesAndHidesItself) {
  effect->peakAlpha = 1;
  whiteOut->setActive(true);  // as the game controller shows it
  w.run(0.05);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
  w.run(0.6);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
  w.run(0.3);  // 0.7 s held, then 2 per second
  EXPECT_NEAR(image->alpha(), 0.5f, 0.1f);
  // Now 1.3 s have passed: the fade began at 0.7 s and takes 0.5 s from full, so it ended at 1.2
  // s.
  w.run(0.35);
  EXPECT_FLOAT_EQ(image->alpha(), 0);
  EXPECT_FALSE(whiteOut->activeSelf());
}

TEST_F(GrenadeFlashbangTest, SoldiersWhoLookedAtItAreBlindForAWhile) {
  GameObject& facing = w.soldier("Facing", {0, 0, 10}, 180);   // looks at the player and the bang
  GameObject& turned = w.soldier("Turned", {3, 0, 10}, 0);     // back to the bang
  w.run(1.5);
  // The bang lies in front of one soldier and behind the other, 4 and 5 units away on the ground,
  // so the way they look makes the difference.
  FlashbangObject& f = flashbang({0, 1.6f, 6});
  f.Burst();
  const double now = w.world.time().time();
  EXPECT_GT(ai(facing).flashedUntil, now + 2);
  EXPECT_LT(ai(turned).flashedUntil, now);
  ai(facing).CanSeeTarget();
  EXPECT_FALSE(ai(facing).targetVisible);  // the player stands right in front of it
  EXPECT_TRUE(ai(facing).sightBlocked);
}

}  // namespace
