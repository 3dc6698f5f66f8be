// The hit marker a player sees at the crosshair when his shot lands, on the range's enemies with
// the game's own HUD: white for a hit, red for the shot that kills, the ring for a head shot.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "tests/enemies/SimpleEnemyRange.h"

namespace {

using range_test::Range;

struct MarkerCase {
  const char* name;
  bool head;   // aimed at the head, not the chest
  int health;  // the enemy's hit points before the shot
  bool red, ring;
};

const engine::GameObject* taggedBelow(const engine::GameObject& o, const char* tag) {
  if (o.compareTag(tag)) return &o;
  for (const engine::GameObject* child : o.children())
    if (const engine::GameObject* found = taggedBelow(*child, tag)) return found;
  return nullptr;
}

class HitMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(HitMarker, ShowsAtTheCrosshairInTheColourOfWhatTheShotDid) {
  const MarkerCase& c = GetParam();
  Range range;
  range.start();
  range.scene().wait(2.2);
  range.noneWatching();
  const std::string name = "Stationary1";
  range.standBefore(name, 6);
  SimpleEnemy& enemy = range.enemy(name);
  enemy.HP = c.health;
  engine::GameObject* marker = range.scene().object("HUD/HudRoot/HitMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->activeSelf()) << "nothing hit yet";
  glm::vec3 aim = enemy.aimPoint();
  if (c.head) {
    const engine::GameObject* head = taggedBelow(range.object(name), "EnemyHead");
    ASSERT_NE(head, nullptr) << "the enemy has no head collider";
    aim = head->transform().position();
  }
  range.scene().aimAt(aim);
  range.scene().press(range_test::kFire);
  for (int i = 0; i < 20 && !marker->activeSelf(); ++i) range.scene().frames(1);
  range.scene().release(range_test::kFire);
  ASSERT_TRUE(marker->activeSelf()) << "the shot landed and no marker came";
  auto* tick = range.scene().at<engine::ui::Image>("HUD/HudRoot/HitMarker/TickNE0");
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->color.g < 0.5f, c.red) << "green " << tick->color.g;
  EXPECT_EQ(range.scene().shown("HUD/HudRoot/HitMarker/Head"), c.ring);
  EXPECT_EQ(enemy.isDead, c.red);
  range.scene().wait(0.5);
  EXPECT_FALSE(marker->activeSelf()) << "the marker stays only a moment";
}

INSTANTIATE_TEST_SUITE_P(Shots, HitMarker,
                         ::testing::Values(MarkerCase{"BodyHit", false, 5000, false, false},
                                           MarkerCase{"HeadHit", true, 5000, false, true},
                                           MarkerCase{"BodyKill", false, 1, true, false},
                                           MarkerCase{"HeadKill", true, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
