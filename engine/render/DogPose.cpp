// Procedural dog poses: a trot moves the legs in diagonal pairs, a run bounds with the front
// and hind pairs together, a bite lunges forward off the hind legs.
#include "engine/render/DogPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/PoseMath.h"

namespace engine {
namespace {

using namespace dog;

constexpr float kTau = 6.28318530718f;
constexpr float kHindStandSwing = 25.0f;  // the thigh reaches forward, the hock back
constexpr float kHindStandBend = -50.0f;
using namespace engine::pose;

float finite01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Leg angles in degrees: the upper swing forward, the lower bent forward relative to it.
struct Leg {
  float swing = 0, bend = 0;
};
struct Legs {
  Leg frontL, frontR, hindL, hindR;
};

Legs standing() {
  return {{}, {}, {kHindStandSwing, kHindStandBend}, {kHindStandSwing, kHindStandBend}};
}

// One leg through its step cycle: it swings to and fro, and lifts (folds) while it comes
// forward through the air.
Leg stepping(float cycle, float amplitude, bool hind) {
  const float a = kTau * cycle;
  const float lift = std::max(0.0f, std::cos(a));
  if (hind) return {kHindStandSwing + amplitude * std::sin(a), kHindStandBend - 30.0f * lift};
  return {amplitude * std::sin(a), -45.0f * lift};
}

}  // namespace

DogBones computeDogBones(const DogPose& pose) {
  const float phase = finite01(pose.phase);
  const float stride = finite01(pose.stridePhase);
  const float flinch = finite01(pose.flinch);

  glm::vec3 bodyAt(0, kBodyHeight, 0);
  float bodyPitch = 0, bodyRoll = 0, headPitch = 0, headYaw = 0, tailPitch = -60, tailYaw = 0;
  Legs legs = standing();

  switch (pose.state) {
    case DogState::Idle: {
      const float breath = std::sin(kTau * phase);
      bodyAt.y += 0.006f * breath;
      headPitch = 4 * breath;
      tailYaw = 18 * std::sin(kTau * phase * 3);
      break;
    }
    case DogState::Trot:
      legs.frontL = stepping(stride, 24, false);
      legs.hindR = stepping(stride, 20, true);
      legs.frontR = stepping(stride + 0.5f, 24, false);
      legs.hindL = stepping(stride + 0.5f, 20, true);
      bodyAt.y += 0.015f * std::abs(std::sin(kTau * stride * 2));
      headPitch = -6 + 3 * std::sin(kTau * stride * 2);
      tailYaw = 10 * std::sin(kTau * stride);
      break;
    case DogState::Run: {
      // A bound: the front pair reaches while the hind pair pushes, the back flexing between.
      legs.frontL = stepping(stride, 42, false);
      legs.frontR = stepping(stride + 0.08f, 42, false);
      legs.hindL = stepping(stride + 0.5f, 36, true);
      legs.hindR = stepping(stride + 0.58f, 36, true);
      const float s = std::sin(kTau * stride);
      bodyPitch = 7 * s;
      bodyAt.y += 0.035f * std::abs(std::cos(kTau * stride)) - 0.03f;
      headPitch = -14 - 6 * s;
      tailPitch = -95;
      break;
    }
    case DogState::Ready:
      // Head low, front down, hind legs gathered: about to spring.
      bodyAt.y -= 0.05f;
      bodyPitch = 8;
      headPitch = -18 + 3 * std::sin(kTau * phase * 2);
      legs.frontL = legs.frontR = {-12, 30};
      legs.hindL = legs.hindR = {kHindStandSwing + 18, kHindStandBend - 30};
      tailPitch = -75;
      break;
    case DogState::Bite: {
      // Out and back: the body springs forward off the hind legs and the jaws snap up at the top.
      const float t = std::sin(3.14159265f * phase);
      bodyAt.z += 0.32f * t;
      bodyAt.y += 0.08f * t;
      bodyPitch = -14 * t;
      headPitch = -10 + 34 * t;
      legs.frontL = legs.frontR = {40 * t, -20 * t};
      legs.hindL = legs.hindR = {kHindStandSwing - 30 * t, kHindStandBend + 30 * t};
      tailPitch = -85;
      break;
    }
    case DogState::Death:
      break;  // the fall is laid over the standing pose below
  }

  // A hit jolts it back and sideways, head down.
  bodyAt.z -= 0.09f * flinch;
  bodyRoll += 9 * flinch;
  headPitch -= 22 * flinch;
  headYaw += 14 * flinch;

  const glm::mat4 body = frame(bodyAt, pitch(bodyPitch) * roll(bodyRoll));
  DogBones bones{};
  auto set = [&bones](DogBone b, const glm::mat4& m) { bones[static_cast<int>(b)] = m; };
  set(DogBone::Body, body);
  set(DogBone::Head, body * frame(kNeck, yaw(headYaw) * pitch(headPitch)));
  set(DogBone::Tail, body * frame(kTailRoot, yaw(tailYaw) * pitch(tailPitch)));

  auto leg = [&](DogBone upper, DogBone lower, glm::vec3 joint, float upperLength, Leg l, bool left) {
    if (left) joint.x = -joint.x;
    const glm::mat4 u = body * frame(joint, swingForward(l.swing));
    set(upper, u);
    set(lower, u * frame({0, -upperLength, 0}, swingForward(l.bend)));
  };
  leg(DogBone::FrontUpperL, DogBone::FrontLowerL, kFrontJoint, kFrontUpper, legs.frontL, true);
  leg(DogBone::FrontUpperR, DogBone::FrontLowerR, kFrontJoint, kFrontUpper, legs.frontR, false);
  leg(DogBone::HindUpperL, DogBone::HindLowerL, kHindJoint, kHindUpper, legs.hindL, true);
  leg(DogBone::HindUpperR, DogBone::HindLowerR, kHindJoint, kHindUpper, legs.hindR, false);

  if (pose.state == DogState::Death) {
    // It rolls onto its side about the line the paws of that side stand on, and its legs go
    // stiff: the standing skeleton turned a quarter about that line.
    const float t = smooth01(phase);
    const float side = pose.fallLeft ? -1.0f : 1.0f;
    const glm::vec3 pivot(0.16f * side, 0, 0);
    const glm::mat4 fall = glm::translate(glm::mat4(1.0f), pivot) * glm::mat4_cast(roll(-90 * t * side)) *
                           glm::translate(glm::mat4(1.0f), -pivot);
    for (glm::mat4& m : bones) m = fall * m;
    bones[static_cast<int>(DogBone::Head)] = bones[static_cast<int>(DogBone::Head)] * glm::mat4_cast(pitch(-25 * t));
  }
  return bones;
}

const std::vector<DogPart>& dogParts() {
  using B = DogBone;
  using S = PartShape;
  using C = DogColor;
  static const std::vector<DogPart> parts = [] {
    std::vector<DogPart> p = {
        {B::Body, S::Box, {0, 0, -0.04f}, {0.27f, 0.27f, 0.74f}, {}, C::Coat},
        {B::Body, S::Box, {0, -0.02f, 0.22f}, {0.3f, 0.34f, 0.3f}, {}, C::Coat},        // deep chest
        {B::Body, S::Box, {0, 0.1f, -0.06f}, {0.29f, 0.1f, 0.62f}, {}, C::Saddle},      // dark back
        {B::Head, S::Box, {0, 0.11f, 0.05f}, {0.15f, 0.26f, 0.16f}, {35, 0, 0}, C::Saddle},  // neck
        {B::Head, S::Cylinder, {0, 0.06f, 0.02f}, {0.19f, 0.05f, 0.19f}, {35, 0, 0}, C::Collar},
        {B::Head, S::Box, {0, 0.25f, 0.13f}, {0.2f, 0.18f, 0.21f}, {}, C::Coat},         // skull
        {B::Head, S::Box, {0, 0.21f, 0.3f}, {0.12f, 0.1f, 0.18f}, {}, C::Muzzle},       // snout
        {B::Head, S::Box, {0, 0.24f, 0.395f}, {0.07f, 0.055f, 0.04f}, {}, C::Nose},
        {B::Head, S::Box, {0.065f, 0.285f, 0.235f}, {0.035f, 0.03f, 0.01f}, {}, C::Eye},
        {B::Head, S::Box, {-0.065f, 0.285f, 0.235f}, {0.035f, 0.03f, 0.01f}, {}, C::Eye},
        {B::Head, S::Box, {0.065f, 0.39f, 0.1f}, {0.065f, 0.14f, 0.03f}, {-10, 0, 14}, C::Saddle},   // ears
        {B::Head, S::Box, {-0.065f, 0.39f, 0.1f}, {0.065f, 0.14f, 0.03f}, {-10, 0, -14}, C::Saddle},
        {B::Tail, S::Capsule, {0, 0.18f, 0}, {0.065f, 0.36f, 0.065f}, {}, C::Saddle},
    };
    auto leg = [&p](B upper, B lower, float upperLength, float lowerLength, float thigh) {
      p.push_back({upper, S::Box, {0, -upperLength * 0.5f, 0}, {0.09f, upperLength + 0.04f, thigh}, {}, C::Coat});
      p.push_back({lower, S::Box, {0, -lowerLength * 0.5f, 0}, {0.07f, lowerLength, 0.075f}, {}, C::Muzzle});
      p.push_back({lower, S::Box, {0, -lowerLength + 0.02f, 0.03f}, {0.08f, 0.05f, 0.11f}, {}, C::Muzzle});  // paw
    };
    leg(B::FrontUpperL, B::FrontLowerL, dog::kFrontUpper, dog::kFrontLower, 0.1f);
    leg(B::FrontUpperR, B::FrontLowerR, dog::kFrontUpper, dog::kFrontLower, 0.1f);
    leg(B::HindUpperL, B::HindLowerL, dog::kHindUpper, dog::kHindLower, 0.16f);
    leg(B::HindUpperR, B::HindLowerR, dog::kHindUpper, dog::kHindLower, 0.16f);
    return p;
  }();
  return parts;
}

glm::mat4 dogPartMatrix(const DogPart& part, const DogBones& bones) {
  return bone(bones, part.bone) * glm::translate(glm::mat4(1.0f), part.center) *
         glm::mat4_cast(eulerDegrees(part.tiltDegrees)) * glm::scale(glm::mat4(1.0f), part.size);
}

const glm::vec4& dogColor(DogColor c) {
  static const std::array<glm::vec4, static_cast<int>(DogColor::Count)> colors = {
      glm::vec4(0.62f, 0.44f, 0.26f, 1),   // coat: tan
      glm::vec4(0.16f, 0.13f, 0.11f, 1),   // saddle: near-black
      glm::vec4(0.72f, 0.55f, 0.36f, 1),   // muzzle and legs: light tan
      glm::vec4(0.08f, 0.07f, 0.07f, 1),   // nose
      glm::vec4(0.78f, 0.12f, 0.1f, 1),    // collar: the enemies' red
      glm::vec4(0.1f, 0.08f, 0.05f, 1),    // eyes
  };
  return colors[static_cast<int>(c)];
}

}  // namespace engine
