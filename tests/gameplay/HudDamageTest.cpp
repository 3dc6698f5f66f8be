// Being hurt in "GameplayClassic", as the HUD shows it: a red arc at the screen's edge on the
// side the harm came from, fading away and following the view as the player turns; and near
// death a red vignette with a heartbeat, which stops once he is healed above the line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/SceneComponents.h"
#include "engine/ui/Graphic.h"
#include "player/DamageArcs.h"
#include "player/FPSPlayer.h"
#include "player/LowHealthWarning.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

constexpr const char* kArcs = "HUD/HudRoot/DamageArcs";


void playManual(ClassicScene& scene) {
  scene.store().setString("isManualShoot", "YES");
  scene.play();
}

/// The piece of the arcs shining brightest, and how brightly.
int brightest(DamageArcs& arcs, float& strength) {
  int best = -1;
  strength = 0;
  for (int i = 0; i < arcs.pieces; ++i)
    if (arcs.strength(i) > strength) strength = arcs.strength(i), best = i;
  return best;
}

/// A point 12 m from the eye, on the level of the eye, `degrees` round from straight ahead
/// toward the side that shows on the right of the screen.
glm::vec3 around(ClassicScene& scene, float degrees) {
  const engine::Transform& view = scene.eye().transform();
  glm::vec3 ahead = view.forward(), right = view.right();
  ahead.y = right.y = 0;
  ahead = glm::normalize(ahead);
  right = glm::normalize(right);
  const float a = glm::radians(degrees);
  return view.position() + (ahead * std::cos(a) + right * std::sin(a)) * 12.f;
}

TEST(HudDamage, AnArcAtTheEdgePointsTowardTheShooterAndFades) {
  ClassicScene scene(1);
  playManual(scene);
  scene.player().invulnerable = true;
  auto* arcs = scene.at<DamageArcs>(kArcs);
  ASSERT_NE(arcs, nullptr);
  // What the camera calls right is the right of the picture.
  const auto* cam = scene.eye().getComponent<engine::CameraComponent>();
  ASSERT_GT(cam->camera().worldToViewportPoint(around(scene, 20), 16.f / 9.f).x, 0.6f);

  struct Row {
    const char* from;
    float degrees;
    // Where the arc shows: the sign of its place across and up the screen (0: near the middle).
    int across, up;
  };
  const Row rows[] = {
      {"left", -90, -1, 0}, {"right", 90, 1, 0}, {"behind", 180, 0, -1}, {"ahead", 0, 0, 1}, {"behind right", 135, 1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from);
    engine::GameObject& shooter = scene.world().createObject(std::string("Shooter ") + row.from);
    shooter.transform().setPosition(around(scene, row.degrees));
    scene.player().ApplyDamage(5, &shooter, false);
    scene.frames(2);
    float strength = 0;
    const int piece = brightest(*arcs, strength);
    ASSERT_GE(piece, 0) << "no arc showed";
    EXPECT_GT(strength, 0.7f);
    const glm::vec2 at = arcs->placeOf(piece) / arcs->radius;
    const auto side = [](float v) { return v > 0.3f ? 1 : v < -0.3f ? -1 : 0; };
    EXPECT_EQ(side(at.x), row.across) << at.x;
    EXPECT_EQ(side(at.y), row.up) << at.y;
    // The piece on screen shows it; the one opposite stays clear.
    const auto* image = scene.at<engine::ui::Image>(std::string(kArcs) + "/Arc" + std::to_string(piece));
    EXPECT_GT(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(arcs->strength((piece + arcs->pieces / 2) % arcs->pieces), 0.f);
    // It fades away within two seconds.
    scene.wait(0.8);
    EXPECT_LT(arcs->strength(piece), strength);
    EXPECT_GT(arcs->strength(piece), 0.f);
    scene.wait(1.2);
    brightest(*arcs, strength);
    EXPECT_EQ(strength, 0.f);
    scene.world().destroy(shooter);
  }
}

TEST(HudDamage, TurningTowardTheShooterBringsTheArcToTheTop) {
  ClassicScene scene(1);
  playManual(scene);
  scene.player().invulnerable = true;
  auto* arcs = scene.at<DamageArcs>(kArcs);
  engine::GameObject& shooter = scene.world().createObject("Shooter");
  shooter.transform().setPosition(around(scene, -100));
  scene.player().ApplyDamage(5, &shooter, false);
  // The hit's jolt of the view settles first.
  scene.wait(0.2);
  scene.aimAt(shooter.transform().position());
  float strength = 0;
  const glm::vec2 at = arcs->placeOf(brightest(*arcs, strength)) / arcs->radius;
  EXPECT_GT(at.y, 0.9f) << "the arc did not follow the view";
}

TEST(HudDamage, BelowThirtyHealthAVignetteBeatsWithTheHeartAndStopsAboveIt) {
  ClassicScene scene(1);
  playManual(scene);
  FPSPlayer& body = scene.player();
  auto* warning = scene.at<LowHealthWarning>("HUD/HudRoot/LowHealth");
  auto* vignette = scene.at<engine::ui::Image>("HUD/HudRoot/LowHealth");
  ASSERT_TRUE(warning && vignette);
  // A table of health values on each side of the line.
  struct Row {
    float health;
    bool warned;
  };
  for (const Row row : {Row{100, false}, Row{31, false}, Row{30, false}, Row{29, true}, Row{8, true}, Row{45, false}}) {
    SCOPED_TRACE(row.health);
    const int beats = warning->beats;
    body.hitPoints = row.health;
    scene.wait(2.0);
    EXPECT_EQ(warning->warning, row.warned);
    if (row.warned) {
      EXPECT_GT(vignette->color.a, 0.3f);
      EXPECT_GE(warning->beats - beats, 2) << "no heartbeat";
    } else {
      EXPECT_EQ(vignette->color.a, 0.f);
      EXPECT_EQ(warning->beats, beats);
    }
  }
  // The heart beats faster the closer to death.
  body.hitPoints = 28;
  scene.wait(0.1);
  int before = warning->beats;
  scene.wait(6);
  const int slow = warning->beats - before;
  body.hitPoints = 3;
  scene.wait(0.1);
  before = warning->beats;
  scene.wait(6);
  EXPECT_GT(warning->beats - before, slow);
}

}  // namespace
