/*
 * Turns an Animator's layers and parameters into a SoldierPose, and that pose into world-space
 * bones. Layer 0 picks the body state, and the higher layers add lean, flinch and reload on top.
 * Each late update measures the ground motion first, since the pose reads it, then moves the bone
 * bodies and the muzzle onto the result. Once the figure is a ragdoll the flow reverses and the
 * bones are read from the bodies.
 */
#include "engine/render/TerroristFigure.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Metres per second the legs show for a "Vertical" of 1 when the body itself is not seen to
// move (walking 0.2 and running 0.8 come out at a walk and a run).
constexpr float kSpeedPerVertical = 6.25f;

float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// "StandingPose" bands: the combat stance, then the rocket team's kneel, shoulder and lowered.
SoldierStance stanceFor(float standingPose) {
  // The limits lie between the expected values, so float error cannot tip a band: 0.3 kneels, 0.4
  // shoulders, 0.5 lowers.
  if (standingPose < 0.25f) return SoldierStance::Ready;
  if (standingPose < 0.35f) return SoldierStance::Kneel;
  if (standingPose < 0.45f) return SoldierStance::ShoulderAim;
  return SoldierStance::Lowered;
}

float leanSide(const std::string& state) {
  if (state == "LeanLeft") return -1.0f;
  if (state == "LeanRight") return 1.0f;
  return 0.0f;
}

}  // namespace

SoldierPose terroristPose(const Animator& a, float measuredSpeed, float measuredStride) {
  SoldierPose p;
  p.moveSpeed = measuredSpeed;
  p.stridePhase = measuredStride;
  if (!a.controllerData()) return p;
  const std::string base = a.currentState(0);
  p.phase = a.normalizedTime(0);
  p.aimPitch = finite(a.getFloat("VerAimAngle"));
  p.aimYaw = finite(a.getFloat("HorAimAngle"));
  const bool moving = base == "Walk" || base == "Run" || base == "AimWalk" || base == "AimRun";
  // A body measured as nearly still takes its speed from the controller: a Vertical of 0.2 gives
  // 1.25 m/s, 0.8 gives 5. Negative values count as 0.
  if (moving && measuredSpeed < 0.2f) p.moveSpeed = std::max(0.0f, finite(a.getFloat("Vertical"))) * kSpeedPerVertical;
  if (base == "Walk") p.state = SoldierState::Walk;
  else if (base == "Run") p.state = SoldierState::Run;
  else if (base == "AimWalk" || base == "AimRun") {
    // The rifle stays up while the legs keep the locomotion's cycle.
    p.state = SoldierState::Aim;
    // Replaces the measured stride, so the legs follow the clip's own time.
    p.stridePhase = p.phase;
    p.moveSpeed = std::max(p.moveSpeed, 0.3f);
  } else if (base == "Aim") {
    p.state = SoldierState::Aim;
    p.stance = stanceFor(finite(a.getFloat("StandingPose")));
  } else if (base == "Crouch") p.state = SoldierState::Crouch;
  else if (base == "Flashed") p.state = SoldierState::Flashed;
  else if (base == "Death") p.state = SoldierState::Death;
  else p.state = SoldierState::Idle;

  if (a.layerCount() > 1) {
    // Cross-fades the sides: a quarter of the way out of LeanLeft into an upright state, 0 * 0.25
    // - 1 * 0.75 gives -0.75.
    const AnimatorLayerPose lean = a.pose(1);
    p.lean = leanSide(lean.state) * lean.blend + leanSide(lean.fromState) * (1.0f - lean.blend);
  }
  // Capped at 1 for a state held past its end; in other states flinch keeps its -1, meaning none.
  if (a.layerCount() > 2 && a.currentState(2) == "Hit") p.flinch = std::min(1.0f, a.normalizedTime(2));
  if (a.layerCount() > 3 && a.currentState(3) == "Rifle_Reload_2") p.reload = std::min(1.0f, a.normalizedTime(3));
  return p;
}

SoldierPose TerroristFigure::pose() const {
  if (const auto* a = gameObject().getComponent<Animator>()) return terroristPose(*a, motion_.speed, motion_.stride);
  SoldierPose p;
  p.moveSpeed = motion_.speed;
  p.stridePhase = motion_.stride;
  return p;
}

SoldierAppearance TerroristFigure::appearance() const {
  SoldierAppearance a = terroristAppearance(skin);
  a.launcher = launcher;
  return a;
}

SoldierBones TerroristFigure::worldBones(bool& rifleShown) const {
  SoldierBones bones = transformBones(transform().localToWorldMatrix(), computeSoldierBones(pose()));
  rifleShown = true;
  if (ragdoll) bonesFromBodies(ragdollBones, bones, rifleShown);
  return bones;
}

void TerroristFigure::onLateUpdate() {
  const float dt = world().time().deltaTime();
  motion_.track(transform().position(), dt);
  // Fades before a new hit is looked for, so a fresh flash keeps its full time.
  flash_ = std::max(0.f, flash_ - dt);
  const auto* a = gameObject().getComponent<Animator>();
  // Only the first half of Hit counts, and wasHit_ makes it flash once on entry, not every frame.
  const bool hit = a && a->layerCount() > 2 && a->currentState(2) == "Hit" && a->normalizedTime(2) < 0.5f;
  if (hit && !wasHit_) Flash();
  wasHit_ = hit;
  // From here on the bodies drive the bones; placing them on the pose would undo the fall.
  if (ragdoll) return;
  bool rifleShown = true;
  const SoldierBones bones = worldBones(rifleShown);
  placeBoneBodies(ragdollBones, bones);
  if (GameObject* m = muzzle.get()) {
    const glm::mat4& rifle = bone(bones, SoldierBone::Rifle);
    m->transform().setPosition(glm::vec3(rifle * glm::vec4(launcher ? kLauncherMuzzle : kTerroristMuzzle, 1)));
    m->transform().setRotation(glm::normalize(glm::quat_cast(glm::mat3(rifle))));
  }
}

void TerroristFigure::reflect(TypeBuilder<TerroristFigure>& t) {
  t.field("skin", &TerroristFigure::skin)
      .field("launcher", &TerroristFigure::launcher)
      .field("ragdollBones", &TerroristFigure::ragdollBones)
      .field("muzzle", &TerroristFigure::muzzle)
      .field("ragdoll", &TerroristFigure::ragdoll)
      .method("Flash", &TerroristFigure::Flash);
}

}  // namespace engine
