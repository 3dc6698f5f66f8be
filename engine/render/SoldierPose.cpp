// Procedural soldier poses: legs by angles, arms by two-bone reaching for the rifle's grips.
#include "engine/render/SoldierPose.h"

#include "engine/render/Camera.h"
#include "engine/render/PoseMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

using namespace soldier;

constexpr float kTau = 6.28318530718f;
constexpr float kAimTwist = 25.0f;  // degrees the chest turns when shouldering the rifle
using namespace engine::pose;

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

glm::mat4 child(const glm::mat4& parent, const glm::vec3& offset, const glm::quat& rotation) {
  return parent * frame(offset, rotation);
}

glm::vec3 origin(const glm::mat4& m) { return glm::vec3(m[3]); }
glm::vec3 pointIn(const glm::mat4& m, const glm::vec3& local) {
  return glm::vec3(m * glm::vec4(local, 1.0f));
}

// A frame at `at` whose +Y is `yAxis` and whose +Z leans towards `hint`.
glm::mat4 frameAlong(const glm::vec3& at, const glm::vec3& yAxis, glm::vec3 hint) {
  const glm::vec3 y = glm::normalize(yAxis);
  glm::vec3 z = hint - y * glm::dot(hint, y);
  if (glm::length(z) < 1e-4f) z = std::abs(y.x) < 0.9f ? kX - y * y.x : kY - y * y.y;
  z = glm::normalize(z);
  const glm::vec3 x = glm::cross(y, z);
  glm::mat4 m(glm::mat3(x, y, z));
  m[3] = glm::vec4(at, 1.0f);
  return m;
}

// Two-bone reach: shoulder to target with the elbow bent towards `pole`.
void reach(const glm::vec3& shoulder, const glm::vec3& target, const glm::vec3& pole,
           glm::mat4& upper, glm::mat4& lower) {
  const float a = kUpperArm, b = kForearm;
  glm::vec3 d = target - shoulder;
  float dist = glm::length(d);
  const glm::vec3 u = dist > 1e-4f ? d / dist : -kY;
  dist = std::clamp(dist, std::abs(a - b) + 1e-3f, a + b - 1e-3f);
  const float cosA = std::clamp((a * a + dist * dist - b * b) / (2.0f * a * dist), -1.0f, 1.0f);
  const float sinA = std::sqrt(1.0f - cosA * cosA);
  glm::vec3 v = pole - u * glm::dot(pole, u);
  v = glm::length(v) > 1e-4f ? glm::normalize(v) : glm::normalize(glm::cross(u, kX));
  const glm::vec3 elbow = shoulder + a * (u * cosA + v * sinA);
  const glm::vec3 wrist = shoulder + u * dist;
  upper = frameAlong(shoulder, shoulder - elbow, kZ);
  lower = frameAlong(elbow, elbow - wrist, kZ);
}

// Vertical reach of a leg whose thigh swings forward by t degrees and whose knee bends by k.
float legDrop(float t, float k) {
  return kThigh * std::cos(glm::radians(t)) + kShin * std::cos(glm::radians(t - k));
}

struct LegAngles {
  float thigh = 0.0f;  // forward swing, degrees
  float knee = 0.0f;   // bend, degrees (shin swings back)
  float spread = 0.0f; // outward, degrees
};

struct LowerBody {
  LegAngles left, right;
  float hipsY = kHipsHeight;
  float lean = 0.0f;   // torso forward lean from the legs' work, degrees
  float bob = 0.0f;
};

// The longer leg is the planted one and carries the hips: no foot sinks into the ground.
void settle(LowerBody& lb) {
  const float drop = std::max(legDrop(lb.left.thigh, lb.left.knee), legDrop(lb.right.thigh, lb.right.knee));
  lb.hipsY = kAnkleHeight + drop + kHipJointDrop;
}

LowerBody standingLegs(float stride, float kneeLift, float phase) {
  LowerBody lb;
  const float s = std::sin(phase * kTau), c = std::cos(phase * kTau);
  lb.left = {stride * s, 6.0f + kneeLift * std::max(0.0f, c), 3.0f};
  lb.right = {-stride * s, 6.0f + kneeLift * std::max(0.0f, -c), 3.0f};
  settle(lb);
  return lb;
}

LowerBody kneelingLegs() {
  LowerBody lb;
  lb.left = {88.0f, 98.0f, 6.0f};  // front leg, foot planted
  const float hipJoint = kAnkleHeight + legDrop(lb.left.thigh, lb.left.knee);
  // Rear knee just off the ground, shin back with the toes down.
  const float kneeHeight = 0.1f;
  const float thigh = glm::degrees(std::acos(std::clamp((hipJoint - kneeHeight) / kThigh, 0.0f, 1.0f)));
  lb.right = {thigh, thigh + 110.0f, 4.0f};
  lb.hipsY = hipJoint + kHipJointDrop;
  lb.lean = 8.0f;
  return lb;
}

// Sitting on the ground with the knees drawn up: thighs raised past level, feet flat in front.
LowerBody seatedLegs() {
  LowerBody lb;
  lb.left = {118.0f, 60.0f, 10.0f};
  lb.right = {122.0f, 63.0f, 8.0f};
  lb.hipsY = 0.16f;
  lb.lean = -8.0f;  // leaning back, against a wall
  return lb;
}

// Blinded: a step back, knees soft, the weight on the back foot.
LowerBody staggeringLegs(float phase) {
  LowerBody lb;
  const float sway = std::sin(phase * kTau);
  lb.left = {12.0f + 4.0f * sway, 16.0f, 5.0f};
  lb.right = {-14.0f - 4.0f * sway, 22.0f, 5.0f};
  settle(lb);
  return lb;
}

bool kneels(const SoldierPose& p) {
  return p.state == SoldierState::Crouch || p.crouched ||
         (p.state == SoldierState::Aim && p.stance == SoldierStance::Kneel);
}

LowerBody lowerBody(const SoldierPose& p, float phase) {
  if (p.state == SoldierState::TiedUp) return seatedLegs();
  if (p.state == SoldierState::Flashed) return staggeringLegs(phase);
  if (kneels(p)) return kneelingLegs();
  const bool stepping = p.state == SoldierState::Walk || p.state == SoldierState::Run ||
                        p.moveSpeed > 0.2f;
  if (!stepping) {
    LowerBody lb = standingLegs(0.0f, 0.0f, 0.0f);
    lb.left.thigh = 4.0f;  // one foot a little forward: a stance, not a statue
    lb.right.thigh = -3.0f;
    settle(lb);
    return lb;
  }
  const float legPhase = (p.state == SoldierState::Walk || p.state == SoldierState::Run) ? phase : p.stridePhase;
  const bool running = p.state == SoldierState::Run || p.moveSpeed > 3.5f;
  const float speed = p.moveSpeed > 0.0f ? p.moveSpeed : (running ? 5.0f : 1.6f);
  const float stride = running ? std::clamp(20.0f + speed * 5.0f, 25.0f, 48.0f)
                               : std::clamp(10.0f + speed * 9.0f, 12.0f, 30.0f);
  LowerBody lb = standingLegs(stride, running ? 75.0f : 35.0f, legPhase);
  lb.bob = (running ? 0.05f : 0.025f) * std::abs(std::sin(legPhase * kTau));
  lb.lean = running ? 12.0f : 3.0f;
  return lb;
}

void placeLeg(SoldierBones& bones, const glm::mat4& hips, float side, const LegAngles& a,
              SoldierBone thighBone, SoldierBone shinBone) {
  const glm::quat spread = roll(side * a.spread);  // outward: −X for the left leg
  const glm::mat4 thigh = child(hips, {side * kHipJointSide, -kHipJointDrop, 0.0f},
                                spread * swingForward(a.thigh));
  bone(bones, thighBone) = thigh;
  bone(bones, shinBone) = child(thigh, {0.0f, -kThigh, 0.0f}, swingForward(-a.knee));
}

// Rifle carried low across the chest, muzzle down and to the left.
glm::mat4 lowReadyRifle(const glm::mat4& spine, float raise) {
  return child(spine, {0.1f, 0.16f + raise, 0.3f}, yaw(-28.0f) * pitch(30.0f - raise * 80.0f));
}

glm::vec3 aimDirection(float yawDeg, float pitchDeg) {
  return yaw(yawDeg) * pitch(-pitchDeg) * kZ;
}

// How far into a flinch the body is thrown: a quick jolt that eases off.
float flinchAmount(float t) { return std::sin(std::min(t * 4.0f, 1.0f) * 1.5707963f) * (1.0f - t); }

float overlayPhase(float v) { return std::isfinite(v) && v >= 0.0f ? std::min(v, 1.0f) : -1.0f; }

}  // namespace

SoldierBones computeSoldierBones(const SoldierPose& in) {
  SoldierPose p = in;
  const float phase = std::clamp(finiteOr0(p.phase), 0.0f, 1.0f);
  p.aimYaw = std::clamp(finiteOr0(p.aimYaw), -120.0f, 120.0f);
  p.aimPitch = std::clamp(finiteOr0(p.aimPitch), -70.0f, 70.0f);
  p.moveSpeed = std::clamp(finiteOr0(p.moveSpeed), 0.0f, 12.0f);
  p.stridePhase = std::clamp(finiteOr0(p.stridePhase), 0.0f, 1.0f);
  p.lean = std::clamp(finiteOr0(p.lean), -1.0f, 1.0f);
  p.flinch = overlayPhase(p.flinch);
  p.reload = overlayPhase(p.reload);

  SoldierBones bones;
  bones.fill(glm::mat4(1.0f));
  const bool dying = p.state == SoldierState::Death;
  const float fall = dying ? smooth01((phase - 0.1f) / 0.8f) : 0.0f;

  LowerBody legs = lowerBody(p, phase);
  if (dying) {
    // Knees give first, then the body tips over backwards.
    const float buckle = smooth01(phase / 0.35f) * (1.0f - fall);
    legs.left.knee += 50.0f * buckle;
    legs.right.knee += 40.0f * buckle;
    legs.left.thigh += 30.0f * buckle;
    legs.right.thigh += 20.0f * buckle;
    settle(legs);
    legs.left.thigh = glm::mix(legs.left.thigh, 8.0f, fall);
    legs.right.thigh = glm::mix(legs.right.thigh, -4.0f, fall);
    legs.left.knee = glm::mix(legs.left.knee, 12.0f, fall);
    legs.right.knee = glm::mix(legs.right.knee, 5.0f, fall);
  }

  // Upper-body attitude. A reload laid over a stance takes the hands off the aim.
  const bool flashed = p.state == SoldierState::Flashed;
  const bool reloading = p.state == SoldierState::Reload ||
                         (p.reload >= 0.0f && !dying && !flashed && p.state != SoldierState::TiedUp);
  const float reloadPhase = p.state == SoldierState::Reload ? phase : p.reload;
  const bool lowered = p.state == SoldierState::Aim && p.stance == SoldierStance::Lowered;
  const bool aiming = (p.state == SoldierState::Aim || p.state == SoldierState::Fire ||
                       p.state == SoldierState::Crouch) && !reloading && !lowered;
  const bool shouldered = aiming && p.state == SoldierState::Aim && p.stance == SoldierStance::ShoulderAim;
  float spinePitch = legs.lean, spineYaw = 0.0f, spineRoll = 0.0f;
  float headPitch = 0.0f, headYaw = 0.0f;
  float kick = 0.0f;
  if (aiming) {
    // A rifleman turns the chest so the support shoulder comes forward; the head looks on.
    spineYaw = p.aimYaw * 0.6f + kAimTwist;
    spinePitch = legs.lean * 0.5f - p.aimPitch * 0.35f;
    headYaw = p.aimYaw * 0.4f - kAimTwist;
    headPitch = -p.aimPitch * 0.45f;
    if (p.state == SoldierState::Fire) {
      kick = (1.0f - phase) * (1.0f - phase);
      spinePitch -= 3.0f * kick;
    }
    if (shouldered) spinePitch -= 7.0f;  // leaning back under a weapon held high
  } else if (reloading) {
    spinePitch += 6.0f;
    headPitch = 18.0f;  // eyes on the rifle
  } else if (p.state == SoldierState::Hit) {
    const float h = flinchAmount(phase);
    spinePitch -= 20.0f * h;
    spineYaw = 12.0f * h;
    headPitch = -18.0f * h;
  } else if (flashed) {
    // Doubled over, head down and turning away from the light.
    const float s = std::sin(phase * kTau);
    spinePitch += 24.0f + 4.0f * s;
    spineYaw = 10.0f * s;
    headPitch = 28.0f;
    headYaw = -15.0f * s;
  } else if (lowered) {
    spinePitch += 4.0f;
    headYaw = p.aimYaw * 0.5f;
    headPitch = -p.aimPitch * 0.5f;
  } else if (p.state == SoldierState::Idle) {
    spinePitch += 1.5f * std::sin(phase * kTau);  // breathing
    headYaw = p.aimYaw * 0.5f;
    headPitch = -p.aimPitch * 0.5f;
  } else if (p.state == SoldierState::TiedUp) {
    // Twisting against the ropes, head low, looking up now and then.
    const float s = std::sin(phase * kTau);
    spineRoll = 5.0f * s;
    spineYaw = 8.0f * std::sin(phase * kTau * 2.0f);
    headPitch = 14.0f - 10.0f * std::max(0.0f, s);
    headYaw = -12.0f * s;
  }
  if (p.flinch >= 0.0f && !dying && p.state != SoldierState::Hit) {
    const float h = flinchAmount(p.flinch);
    spinePitch -= 20.0f * h;
    spineYaw += 12.0f * h;
    headPitch -= 18.0f * h;
  }
  // Leaning out of cover: a half step to that side and the spine bent over it, about the
  // body's own forward axis whatever the chest's twist; the head tilts back towards level to
  // keep the eyes on the target.
  const float leanRoll = -26.0f * p.lean;
  if (dying) {
    spinePitch = glm::mix(spinePitch, -6.0f, fall);
    headYaw = glm::mix(headYaw, 25.0f, fall);
    spineRoll = 6.0f * fall;
  }

  const glm::mat4 hips = frame({0.08f * p.lean, legs.hipsY + legs.bob, 0.0f}, yaw(spineYaw * 0.2f));
  bone(bones, SoldierBone::Hips) = hips;
  placeLeg(bones, hips, -1.0f, legs.left, SoldierBone::ThighL, SoldierBone::ShinL);
  placeLeg(bones, hips, 1.0f, legs.right, SoldierBone::ThighR, SoldierBone::ShinR);
  const glm::mat4 spine = child(hips, {0.0f, kSpineBase, 0.0f},
                                yaw(-spineYaw * 0.2f) * roll(leanRoll) * yaw(spineYaw) * pitch(spinePitch) *
                                    roll(spineRoll));
  bone(bones, SoldierBone::Spine) = spine;
  bone(bones, SoldierBone::Head) =
      child(spine, {0.0f, kSpineLength, 0.0f}, yaw(headYaw) * pitch(headPitch) * roll(-0.4f * leanRoll));

  // The rifle first; the hands then reach for its grips.
  glm::mat4 rifle;
  if (aiming) {
    const glm::vec3 dir = aimDirection(p.aimYaw, p.aimPitch);
    // Butt in the right shoulder pocket, sights at eye height.
    const glm::vec3 pocket =
        pointIn(spine, {kShoulderSide - 0.08f, kShoulderHeight + (shouldered ? 0.07f : 0.02f), 0.1f});
    const glm::quat look = lookRotation(dir, kY);
    rifle = frame(pocket + dir * (0.2f - 0.07f * kick), look * pitch(-5.0f * kick));
  } else if (reloading) {
    rifle = child(spine, {0.08f, 0.24f, 0.32f}, yaw(-20.0f) * pitch(12.0f) * roll(-35.0f));
  } else if (flashed) {
    rifle = child(spine, {0.06f, 0.02f, 0.24f}, yaw(-15.0f) * pitch(70.0f));  // hanging on its sling
  } else if (lowered) {
    rifle = child(spine, {0.12f, 0.12f, 0.3f}, yaw(-10.0f) * pitch(42.0f));
  } else {
    rifle = lowReadyRifle(spine, p.state == SoldierState::Run ? 0.04f : 0.0f);
  }

  const glm::vec3 shoulderL = pointIn(spine, {-kShoulderSide, kShoulderHeight, 0.0f});
  const glm::vec3 shoulderR = pointIn(spine, {kShoulderSide, kShoulderHeight, 0.0f});
  const glm::vec3 poleL = glm::vec3(spine * glm::vec4(-0.6f, -1.0f, -0.2f, 0.0f));
  const glm::vec3 poleR = glm::vec3(spine * glm::vec4(0.8f, -1.0f, -0.4f, 0.0f));
  glm::vec3 gripR = pointIn(rifle, kRifleGrip);
  glm::vec3 gripL = pointIn(rifle, kRifleForegrip);
  if (reloading) {
    // To the magazine, down to the belt pouch, back to the magazine, back to the handguard.
    const glm::vec3 magazine = pointIn(rifle, {-0.04f, -0.12f, 0.12f});
    const glm::vec3 pouch = pointIn(spine, {-0.16f, 0.02f, 0.2f});
    if (reloadPhase < 0.25f) gripL = glm::mix(gripL, magazine, smooth01(reloadPhase / 0.25f));
    else if (reloadPhase < 0.5f) gripL = glm::mix(magazine, pouch, smooth01((reloadPhase - 0.25f) / 0.25f));
    else if (reloadPhase < 0.75f) gripL = glm::mix(pouch, magazine, smooth01((reloadPhase - 0.5f) / 0.25f));
    else gripL = glm::mix(magazine, gripL, smooth01((reloadPhase - 0.75f) / 0.25f));
  }
  if (!p.armed) {
    // Hanging arms that swing against the legs.
    const float swing = (legs.left.thigh - legs.right.thigh) * 0.004f;  // metres per degree
    gripL = pointIn(spine, {-kShoulderSide - 0.06f, kShoulderHeight - 0.52f, 0.06f - swing});
    gripR = pointIn(spine, {kShoulderSide + 0.06f, kShoulderHeight - 0.52f, 0.06f + swing});
  }
  if (flashed) {
    // Forearms thrown over the eyes.
    const glm::mat4& head = bone(bones, SoldierBone::Head);
    gripL = pointIn(head, {-0.03f, 0.2f, 0.2f});
    gripR = pointIn(head, {0.03f, 0.16f, 0.22f});
  }
  if (p.state == SoldierState::TiedUp) {
    // Wrists bound together behind the back, at the small of it.
    gripL = pointIn(spine, {-0.05f, 0.06f, -0.22f});
    gripR = pointIn(spine, {0.05f, 0.06f, -0.22f});
  }
  if (dying) {
    // The rifle drops to the ground beside the body; the arms fall loose.
    const glm::mat4 grounded = frame({0.45f, 0.04f, 0.35f}, yaw(70.0f) * roll(90.0f));
    const float drop = smooth01(phase / 0.5f);
    const glm::vec3 at = glm::mix(origin(rifle), origin(grounded), drop);
    const glm::quat q = glm::slerp(glm::quat_cast(glm::mat3(rifle)), glm::quat_cast(glm::mat3(grounded)), drop);
    rifle = frame(at, q);
    const glm::vec3 looseL = pointIn(spine, {-0.55f, 0.45f, 0.1f});
    const glm::vec3 looseR = pointIn(spine, {0.55f, 0.3f, 0.15f});
    gripL = glm::mix(gripL, looseL, drop);
    gripR = glm::mix(gripR, looseR, drop);
  }
  bone(bones, SoldierBone::Rifle) = rifle;
  reach(shoulderL, gripL, poleL, bone(bones, SoldierBone::UpperArmL), bone(bones, SoldierBone::ForearmL));
  reach(shoulderR, gripR, poleR, bone(bones, SoldierBone::UpperArmR), bone(bones, SoldierBone::ForearmR));

  if (dying && fall > 0.0f) {
    // Tip everything but the dropped rifle backwards about the heels, onto the back.
    const glm::vec3 pivot(0.0f, 0.0f, -0.3f);
    const glm::mat4 tip = glm::translate(glm::mat4(1.0f), pivot) *
                          glm::mat4_cast(pitch(-90.0f * fall)) * glm::translate(glm::mat4(1.0f), -pivot);
    for (int i = 0; i < kSoldierBoneCount; ++i) {
      if (i != static_cast<int>(SoldierBone::Rifle)) bones[i] = tip * bones[i];
    }
  }
  return bones;
}

SoldierBones transformBones(const glm::mat4& root, const SoldierBones& bones) {
  SoldierBones out;
  for (int i = 0; i < kSoldierBoneCount; ++i) out[i] = root * bones[i];
  return out;
}

SoldierBoneShape soldierBoneShape(SoldierBone b) {
  switch (b) {
    case SoldierBone::Hips: return {{0.0f, 0.0f, 0.0f}, {0.34f, 0.22f, 0.24f}};
    case SoldierBone::Spine: return {{0.0f, 0.27f, 0.0f}, {0.46f, 0.54f, 0.3f}};
    case SoldierBone::Head: return {{0.0f, 0.15f, 0.0f}, {0.28f, 0.3f, 0.3f}};
    case SoldierBone::UpperArmL:
    case SoldierBone::UpperArmR: return {{0.0f, -kUpperArm * 0.5f, 0.0f}, {0.12f, kUpperArm, 0.12f}};
    case SoldierBone::ForearmL:
    case SoldierBone::ForearmR: return {{0.0f, -kForearm * 0.55f, 0.0f}, {0.1f, kForearm + 0.06f, 0.1f}};
    case SoldierBone::ThighL:
    case SoldierBone::ThighR: return {{0.0f, -kThigh * 0.5f, 0.0f}, {0.16f, kThigh, 0.17f}};
    case SoldierBone::ShinL:
    case SoldierBone::ShinR: return {{0.0f, -kShin * 0.5f - 0.04f, 0.02f}, {0.14f, kShin + 0.08f, 0.2f}};
    case SoldierBone::Rifle: return {{0.0f, 0.02f, 0.1f}, {0.06f, 0.16f, 0.95f}};
    case SoldierBone::Count: break;
  }
  return {};
}

SoldierBone soldierBoneParent(SoldierBone b) {
  switch (b) {
    case SoldierBone::Head:
    case SoldierBone::UpperArmL:
    case SoldierBone::UpperArmR: return SoldierBone::Spine;
    case SoldierBone::ForearmL: return SoldierBone::UpperArmL;
    case SoldierBone::ForearmR: return SoldierBone::UpperArmR;
    case SoldierBone::ShinL: return SoldierBone::ThighL;
    case SoldierBone::ShinR: return SoldierBone::ThighR;
    default: return SoldierBone::Hips;
  }
}

}  // namespace engine
