#pragma once
// The dog figure's skeleton, its procedural poses and the primitive parts on its bones. Pure
// math like the soldier's: poses are computed and tested without a window.
#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/SoldierModel.h"

namespace engine {

/// Bone frames: the body's origin is the middle of the torso, +Z toward the head; the head's
/// origin is the base of the neck, its snout along +Z; the tail grows along its +Y; legs hang
/// along −Y from the shoulder or hip. Model space: paws on y = 0, facing +Z, +X to its right.
enum class DogBone {
  Body, Head, Tail,
  FrontUpperL, FrontLowerL, FrontUpperR, FrontLowerR,
  HindUpperL, HindLowerL, HindUpperR, HindLowerR,
  Count,
};
inline constexpr int kDogBoneCount = static_cast<int>(DogBone::Count);
using DogBones = std::array<glm::mat4, kDogBoneCount>;

inline const glm::mat4& bone(const DogBones& bones, DogBone b) { return bones[static_cast<int>(b)]; }

/// Trot and Run move the legs by the stride; Ready crouches before a bite; Bite lunges over its
/// phase; Death rolls the dog onto its side over its phase (1 = lying still).
enum class DogState { Idle, Trot, Run, Ready, Bite, Death };

struct DogPose {
  DogState state = DogState::Idle;
  /// 0..1 through the state (Idle breathes and wags with it).
  float phase = 0.0f;
  /// 0..1 through one step cycle of the legs, from the ground covered.
  float stridePhase = 0.0f;
  /// 0..1: how far it flinches from a hit, over any state.
  float flinch = 0.0f;
  /// Death lays it on its left side instead of its right.
  bool fallLeft = false;
};

/// The bones for a pose, in model space. Out-of-range inputs are clamped, non-finite ones
/// read as 0.
DogBones computeDogBones(const DogPose& pose);

enum class DogColor { Coat, Saddle, Muzzle, Nose, Collar, Eye, Count };

struct DogPart {
  DogBone bone;
  PartShape shape;
  glm::vec3 center;       // in the bone's frame
  glm::vec3 size;         // full extents
  glm::vec3 tiltDegrees;  // x pitch, y yaw, z roll of the part on its bone
  DogColor color;
};

/// The parts of the figure, in drawing order.
const std::vector<DogPart>& dogParts();
/// Model matrix of a part: the unit primitive scaled and placed on its bone.
glm::mat4 dogPartMatrix(const DogPart& part, const DogBones& bones);
/// Tan legs and muzzle under a near-black saddle, with the enemies' red on its collar: a dark
/// shape on sand or snow that reads as a dog by its outline alone.
const glm::vec4& dogColor(DogColor c);

namespace dog {
inline constexpr float kBodyHeight = 0.56f;  // torso centre when standing
inline constexpr float kFrontUpper = 0.25f, kFrontLower = 0.25f;
inline constexpr float kHindUpper = 0.28f, kHindLower = 0.28f;
inline const glm::vec3 kFrontJoint{0.1f, -0.06f, 0.26f};  // right side; the left mirrors x
inline const glm::vec3 kHindJoint{0.1f, -0.05f, -0.3f};
inline const glm::vec3 kNeck{0.0f, 0.1f, 0.36f};
inline const glm::vec3 kTailRoot{0.0f, 0.1f, -0.39f};
}  // namespace dog

}  // namespace engine
