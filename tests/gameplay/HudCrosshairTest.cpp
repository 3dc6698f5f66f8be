// The crosshair of "GameplayClassic" as a player sees it: red while it rests on an enemy of any
// kind the game has, white on a friend, on scenery and on a wall that stands in front of an
// enemy; its ticks open out while he fires or walks and settle back when he stops.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "enemies/AI.h"
#include "player/Crosshair.h"
#include "player/FPSPlayer.h"
#include "enemies/HostileTarget.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;
using classic_test::kCrosshair;




/// The colour the crosshair's ticks show.
engine::Color tickColour(ClassicScene& scene) {
  const auto* image = scene.at<engine::ui::Image>(std::string(kCrosshair) + "/Top/Tick");
  return image ? image->color : engine::Color{};
}
bool looksRed(const engine::Color& c) { return c.r > 0.8f && c.g < 0.35f && c.b < 0.35f; }
bool looksWhite(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

/// What the first shot along the line from the eye to `point` meets.
const engine::GameObject* firstHit(ClassicScene& scene, glm::vec3 point) {
  auto* physics = scene.world().service<engine::PhysicsLayer>();
  const glm::vec3 from = scene.eye().transform().position();
  const glm::vec3 d = point - from;
  const auto hit = physics->raycast(from, glm::normalize(d), glm::length(d) + 1, scene.player().bulletMask,
                                    engine::TriggerInteraction::Ignore);
  return hit ? hit->gameObject() : nullptr;
}

glm::vec3 chest(const AI& soldier) { return soldier.transform().position() + glm::vec3(0, 1.35f, 0); }

/// A gameplay level with the fire button in the player's hands, so that nothing shoots by itself.
void playManual(ClassicScene& scene, bool team) {
  scene.store().setString("isManualShoot", "YES");
  scene.store().setString("PlayMode", team ? "Team" : "Solo");
  scene.play();
  scene.player().invulnerable = true;
}

TEST(HudCrosshair, RedOnEveryKindOfEnemyWhiteOnAFriend) {
  // Each kind stands in the open a few metres ahead of the player and is aimed at where its hit
  // boxes are.
  struct Row {
    const char* kind;
    float aimHeight;
    bool red;
  };
  const Row rows[] = {
      {"soldier_enemy", 1.35f, true}, {"enemy_stationary", 1.35f, true}, {"dog_enemy", 0.57f, true},
      {"tank_enemy", 1.3f, true},     {"soldier_friend", 1.35f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    ClassicScene scene(1);
    playManual(scene, false);
    engine::GameObject* body = scene.object("Player");
    const glm::vec3 ahead = glm::normalize(glm::vec3(body->transform().forward().x, 0, body->transform().forward().z));
    const glm::vec3 spot = body->transform().position() + ahead * (row.kind == std::string("tank_enemy") ? 9.f : 6.f);
    ASSERT_EQ(firstHit(scene, spot + glm::vec3(0, row.aimHeight, 0)), nullptr) << "the ground ahead is not open";
    engine::GameObject* enemy = scene.world().instantiate(row.kind, spot, glm::quat(1, 0, 0, 0));
    ASSERT_NE(enemy, nullptr);
    // It holds still to be aimed at (a dog would be at the player's throat).
    for (auto& c : enemy->components())
      if (c->type() && (c->type()->name() == "AI" || c->type()->name() == "NavMeshAgent")) c->setEnabled(false);
    scene.frames(2);
    scene.aimAt(spot + glm::vec3(0, row.aimHeight, 0));
    scene.frames(2);
    EXPECT_EQ(scene.at<Crosshair>(kCrosshair)->onEnemy, row.red);
    EXPECT_TRUE(row.red ? looksRed(tickColour(scene)) : looksWhite(tickColour(scene)));
    // Looking away over the open ground turns it back.
    scene.aimAt(spot + glm::vec3(0, 6, 0));
    scene.frames(2);
    EXPECT_TRUE(looksWhite(tickColour(scene)));
  }
}

TEST(HudCrosshair, WhiteOnTheFriendlySoldierAndOnAWallInFrontOfAnEnemy) {
  ClassicScene scene(4);
  playManual(scene, true);
  // The friend who came along with the player.
  AI* friendly = scene.level().freindlySlodier ? scene.level().freindlySlodier->getComponent<AI>() : nullptr;
  ASSERT_NE(friendly, nullptr);
  ASSERT_TRUE(friendly->gameObject().activeInHierarchy());
  const engine::GameObject* onFriend = firstHit(scene, chest(*friendly));
  ASSERT_TRUE(onFriend && onFriend->layer() == 13) << "the friend is not in plain view";
  scene.aimAt(chest(*friendly));
  scene.frames(2);
  EXPECT_FALSE(scene.at<Crosshair>(kCrosshair)->onEnemy);
  EXPECT_TRUE(looksWhite(tickColour(scene)));

  // Enemies from the start: some in plain view, some behind the town's walls.
  int seen = 0, hidden = 0;
  for (auto& ref : scene.level().levelEnemies) {
    AI* enemy = ref.get();
    if (!enemy) continue;
    const engine::GameObject* hit = firstHit(scene, chest(*enemy));
    const bool inView = hit && isLivingEnemyHitBox(*hit);
    scene.aimAt(chest(*enemy));
    scene.frames(2);
    SCOPED_TRACE(enemy->gameObject().name());
    EXPECT_EQ(scene.at<Crosshair>(kCrosshair)->onEnemy, inView);
    EXPECT_TRUE(inView ? looksRed(tickColour(scene)) : looksWhite(tickColour(scene)));
    (inView ? seen : hidden) += 1;
  }
  EXPECT_GT(hidden, 0) << "no enemy stood behind a wall";
}

/// Canvas units from the centre to the inner end of the top tick.
float topGap(ClassicScene& scene) {
  auto* rect = scene.at<engine::ui::RectTransform>(std::string(kCrosshair) + "/Top");
  return rect ? rect->anchoredPosition().y - rect->sizeDelta.y / 2 : 0.f;
}

TEST(HudCrosshair, ThinTicksLeaveASoldiersWidthClearAndOpenWhileFiringOrWalking) {
  ClassicScene scene(1);
  playManual(scene, false);
  const float rest = topGap(scene);
  // A soldier 20 pixels tall in the middle stays in the clear, and the ticks are thin lines.
  EXPECT_GE(rest, 10.f);
  EXPECT_LE(scene.at<engine::ui::RectTransform>(std::string(kCrosshair) + "/Left")->sizeDelta.y, 4.f);

  // A burst of fire opens the gap, and it settles back once the trigger is let go.
  scene.aimAt(scene.eye().transform().position() + glm::vec3(0, 8, 0) + scene.object("Player")->transform().forward() * 20.f);
  scene.press("HUD/HudRoot/Fire");
  scene.wait(0.5);
  const float firing = topGap(scene);
  scene.release("HUD/HudRoot/Fire");
  EXPECT_GT(firing, rest + 8) << "firing did not open the crosshair";
  scene.wait(0.4);
  const float settling = topGap(scene);
  EXPECT_LT(settling, firing);
  scene.wait(1.0);
  EXPECT_NEAR(topGap(scene), rest, 0.5f);

  // Walking holds it open; standing still closes it.
  scene.stick(1);
  scene.wait(0.6);
  EXPECT_GT(topGap(scene), rest + 4) << "walking did not open the crosshair";
  scene.stick(0);
  scene.wait(1.5);
  EXPECT_NEAR(topGap(scene), rest, 0.5f);
}

}  // namespace
