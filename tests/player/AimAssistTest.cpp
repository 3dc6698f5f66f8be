// The aim assist in "GameplayClassic", level 1, with a soldier of the game's own template standing
// in the open or behind one of the town's walls. A thumb sweeps the view across each soldier at a steady drag: with
// the assist off the view turns evenly; with it on, a soldier in the open slows the sweep and
// bends it toward him, but one behind a wall changes nothing, and with the thumb still the view
// never moves by itself, even a degree off a soldier.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/HostileTarget.h"
#include "engine/physics/Physics.h"
#include "player/AimAssist.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SmoothMouseLook.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

using classic_test::kPivot;
constexpr int kSweepFrames = 40;
constexpr float kStartOff = 4.0f;  // degrees to the left of the soldier

glm::vec3 eye(ClassicScene& scene) { return scene.object("Player/CameraPivot/MainCamera")->transform().position(); }
glm::vec3 chest(const AI& soldier) { return soldier.transform().position() + glm::vec3(0, 1.35f, 0); }

bool inPlainView(ClassicScene& scene, const AI& soldier) {
  auto* physics = scene.world().service<engine::PhysicsLayer>();
  const glm::vec3 from = eye(scene), d = chest(soldier) - from;
  const auto hit = physics->raycast(from, glm::normalize(d), glm::length(d) + 1,
                                    scene.gc()._fpsPlayer->bulletMask, engine::TriggerInteraction::Ignore);
  return hit && hit->gameObject() && isLivingEnemyHitBox(*hit->gameObject());
}

/// The point `degrees` to the left of the soldier's chest, seen from the eye.
glm::vec3 besides(ClassicScene& scene, const AI& soldier, float degrees) {
  const glm::vec3 from = eye(scene);
  const glm::vec3 d = chest(soldier) - from;
  const float a = glm::radians(-degrees);
  return from + glm::vec3(d.x * std::cos(a) + d.z * std::sin(a), d.y, -d.x * std::sin(a) + d.z * std::cos(a));
}

/// Degrees between the view and the soldier's chest, and how the sweep went.
struct Sweep {
  std::vector<float> yaw;  // the look's accumulated yaw per frame
  int onTarget = 0;        // frames the crosshair rested on him
  int firing = 0;          // frames the trigger was pulled
  bool helped = false;     // the assist named the soldier as its target
  bool pulledToward = false;
};

float offAngle(ClassicScene& scene, const AI& soldier) {
  const glm::vec3 f = scene.object("Player/CameraPivot/MainCamera")->transform().forward();
  const glm::vec3 to = glm::normalize(chest(soldier) - eye(scene));
  return glm::degrees(std::acos(std::clamp(glm::dot(f, to), -1.f, 1.f)));
}

/// Whether a shot along the view now would strike the soldier.
bool crosshairOn(ClassicScene& scene, const AI& soldier) {
  auto* physics = scene.world().service<engine::PhysicsLayer>();
  const engine::Transform& cam = scene.object("Player/CameraPivot/MainCamera")->transform();
  const auto hit = physics->raycast(cam.position(), cam.forward(), 200, scene.gc()._fpsPlayer->bulletMask,
                                    engine::TriggerInteraction::Ignore);
  const engine::GameObject* o = hit ? hit->gameObject() : nullptr;
  return o && (o == &soldier.gameObject() || o->isDescendantOf(soldier.gameObject()));
}

/// From kStartOff degrees left of the soldier, a steady drag to the right for kSweepFrames frames.
Sweep sweep(ClassicScene& scene, AI& soldier, AimAssistLevel level, float drag) {
  auto* assist = scene.at<AimAssist>(kPivot);
  auto* look = scene.at<SmoothMouseLook>(kPivot);
  auto* controls = scene.at<InputControl>("Player");
  Sweep s;
  if (!assist || !look || !controls) return s;
  assist->level = AimAssistLevel::Off;
  scene.aimAt(besides(scene, soldier, kStartOff));
  assist->level = level;
  for (int i = 0; i < kSweepFrames; ++i) {
    controls->lookX = drag;
    controls->lookY = 0;
    scene.frames(1);
    s.yaw.push_back(look->rotationX);
    if (crosshairOn(scene, soldier)) ++s.onTarget;
    if (controls->fireHold) ++s.firing;
    if (assist->target.get() == &soldier.gameObject()) s.helped = true;
    if (assist->lastPull.x > 0) s.pulledToward = true;
  }
  controls->lookX = 0;
  return s;
}

/// Level 1 with the player unhurt; with manual fire nobody shoots.
void playStill(ClassicScene& scene, bool manualFire = true) {
  scene.store().setString("isManualShoot", manualFire ? "YES" : "NO");
  scene.play();
  scene.gc()._fpsPlayer->invulnerable = true;
}

/// A soldier of the game's template standing still at `spot` (his aim and legs switched off).
AI* soldierAt(ClassicScene& scene, glm::vec3 spot) {
  engine::GameObject* o = scene.world().instantiate("soldier_enemy", spot, glm::quat(1, 0, 0, 0));
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (c->type() && (c->type()->name() == "AI" || c->type()->name() == "NavMeshAgent")) c->setEnabled(false);
  scene.frames(2);
  return o->getComponent<AI>();
}

/// Where a soldier stands in the open ahead of the player, or behind the first wall round him.
std::optional<glm::vec3> spot(ClassicScene& scene, bool behindWall) {
  auto* physics = scene.world().service<engine::PhysicsLayer>();
  const glm::vec3 feet = scene.object("Player")->transform().position();
  const glm::vec3 from = feet + glm::vec3(0, 1.35f, 0);
  for (int i = 0; i < 72; ++i) {
    const float a = glm::radians(5.f * i);
    const glm::vec3 dir{std::sin(a), 0, std::cos(a)};
    const auto hit = physics->raycast(from, dir, 30, scene.gc()._fpsPlayer->bulletMask, engine::TriggerInteraction::Ignore);
    if (!behindWall && !hit) return feet + dir * 12.f;
    if (behindWall && hit && hit->distance > 3 && hit->distance < 20) return feet + dir * (hit->distance + 2.5f);
  }
  return std::nullopt;
}

TEST(AimAssist, BendsASweepTowardASoldierInTheOpenButNeverOneBehindAWall) {
  for (const bool walled : {false, true}) {
    SCOPED_TRACE(walled ? "behind a wall" : "in the open");
    ClassicScene scene(1);
    playStill(scene);
    auto* look = scene.at<SmoothMouseLook>(kPivot);
    ASSERT_NE(look, nullptr);
    const std::optional<glm::vec3> at = spot(scene, walled);
    ASSERT_TRUE(at) << "no such place round the start";
    AI* soldier = soldierAt(scene, *at);
    ASSERT_NE(soldier, nullptr);
    scene.aimAt(chest(*soldier));
    ASSERT_EQ(inPlainView(scene, *soldier), !walled);
    // A drag that turns the view a quarter of a degree a frame: across the soldier in the sweep.
    const float drag = 0.25f / look->sensitivityAmt;
    const Sweep off = sweep(scene, *soldier, AimAssistLevel::Off, drag);
    ASSERT_EQ(off.yaw.size(), static_cast<size_t>(kSweepFrames));
    EXPECT_FALSE(off.helped);
    for (AimAssistLevel level : {AimAssistLevel::Light, AimAssistLevel::Strong}) {
      SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)));
      const Sweep on = sweep(scene, *soldier, level, drag);
      ASSERT_EQ(on.yaw.size(), off.yaw.size());
      if (!walled) {
        EXPECT_TRUE(on.helped);
        EXPECT_TRUE(on.pulledToward);
        EXPECT_GT(on.onTarget, off.onTarget) << "the crosshair stayed on him no longer";
        // Slowed over him: the sweep has not turned as far by its end.
        EXPECT_LT(on.yaw.back() - on.yaw.front(), off.yaw.back() - off.yaw.front() - 0.2f);
      } else {
        // Behind a wall the view turns exactly as it does without the assist.
        EXPECT_FALSE(on.helped);
        for (int i = 0; i < kSweepFrames; ++i) ASSERT_NEAR(on.yaw[i], off.yaw[i], 1e-4f) << "frame " << i;
      }
    }
  }
}

TEST(AimAssist, KeepsAutomaticFireOnASoldierLonger) {
  ClassicScene scene(1);
  playStill(scene, false);
  auto* look = scene.at<SmoothMouseLook>(kPivot);
  const std::optional<glm::vec3> at = spot(scene, false);
  ASSERT_TRUE(look && at);
  AI* soldier = soldierAt(scene, *at);
  ASSERT_NE(soldier, nullptr);
  // He takes the shots without falling, so every sweep crosses the same soldier.
  for (CharacterDamage* body : soldier->gameObject().getComponentsInChildren<CharacterDamage>()) body->hitPoints = 1e9f;
  const float drag = 0.25f / look->sensitivityAmt;
  const Sweep off = sweep(scene, *soldier, AimAssistLevel::Off, drag);
  const Sweep on = sweep(scene, *soldier, AimAssistLevel::Strong, drag);
  EXPECT_GT(off.firing, 0) << "automatic fire never fired across him";
  EXPECT_GT(on.firing, off.firing);
}

TEST(AimAssist, NeverTurnsTheViewByItself) {
  ClassicScene scene(1);
  playStill(scene);
  auto* assist = scene.at<AimAssist>(kPivot);
  auto* look = scene.at<SmoothMouseLook>(kPivot);
  ASSERT_TRUE(assist && look);
  const std::optional<glm::vec3> at = spot(scene, false);
  ASSERT_TRUE(at);
  AI* soldier = soldierAt(scene, *at);
  ASSERT_NE(soldier, nullptr);
  // A degree off him, within reach of every help, and the thumb still.
  assist->level = AimAssistLevel::Strong;
  scene.aimAt(besides(scene, *soldier, 1.0f));
  const float yaw = look->rotationX, pitch = look->rotationY;
  scene.wait(1.0);
  EXPECT_FLOAT_EQ(look->rotationX, yaw);
  EXPECT_FLOAT_EQ(look->rotationY, pitch);
  EXPECT_NEAR(offAngle(scene, *soldier), 1.0f, 0.3f);
}

}  // namespace
