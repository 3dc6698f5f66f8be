#pragma once
// The soldier figure's skeleton and its procedural poses. Pure math: poses are computed and
// tested without a window; the renderer only draws the parts on the bones.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The figure's rigid bones. A physics ragdoll may drive each one with a body of its own.
enum class SoldierBone {
  Hips, Spine, Head,
  UpperArmL, ForearmL, UpperArmR, ForearmR,
  ThighL, ShinL, ThighR, ShinR,
  Rifle,
  Count,
};
inline constexpr int kSoldierBoneCount = static_cast<int>(SoldierBone::Count);

/// One rigid transform (rotation and translation, no scale) per bone. Bone frames: limbs hang
/// along their local −Y from the joint; hips, spine and head point +Y up from their base;
/// the rifle's origin is its grip, its barrel along +Z. Model space is the figure's own:
/// feet on y = 0, facing +Z, +X to its right.
using SoldierBones = std::array<glm::mat4, kSoldierBoneCount>;

inline glm::mat4& bone(SoldierBones& bones, SoldierBone b) { return bones[static_cast<int>(b)]; }
inline const glm::mat4& bone(const SoldierBones& bones, SoldierBone b) {
  return bones[static_cast<int>(b)];
}

enum class SoldierState { Idle, Walk, Run, Aim, Fire, Crouch, Reload, Hit, Death, TiedUp, Flashed };

/// How an aiming figure holds itself: shouldered on its feet (Ready), kneeling to fire, the
/// weapon high on the shoulder leaning into it, or the weapon lowered between shots.
enum class SoldierStance { Ready, Kneel, ShoulderAim, Lowered };

/// What the animator tells the figure. Flashed staggers with the forearms over the eyes.
struct SoldierPose {
  SoldierState state = SoldierState::Idle;
  /// 0..1 through the state: the step cycle for Walk and Run, the recoil of one shot for Fire,
  /// the reload, the flinch of Hit, the fall of Death (1 = lying still). Idle breathes with it;
  /// TiedUp (sitting on the ground, knees up, hands bound behind the back) struggles with it.
  float phase = 0.0f;
  float aimYaw = 0.0f;    // degrees from the body's facing, positive to its right
  float aimPitch = 0.0f;  // degrees, positive up
  float moveSpeed = 0.0f; // metres per second; Walk and Run scale their stride with it
  /// Step cycle for the legs while another state holds the upper body (aiming on the move).
  float stridePhase = 0.0f;
  /// Kneel while in another state (Crouch always kneels).
  bool crouched = false;
  /// Without a rifle (hostages) the arms hang and swing instead of holding one.
  bool armed = true;
  /// How Aim holds itself.
  SoldierStance stance = SoldierStance::Ready;
  /// Leaning out of cover to shoot past it: −1 fully to the figure's left, +1 to its right.
  float lean = 0.0f;
  /// A flinch laid over whatever the body does, 0..1 through it; below 0 none.
  float flinch = -1.0f;
  /// A reload laid over the upper body, 0..1 through it; below 0 none.
  float reload = -1.0f;
};

/// The bones for a pose, in model space. Out-of-range inputs are clamped, non-finite ones
/// read as 0.
SoldierBones computeSoldierBones(const SoldierPose& pose);

/// Every bone moved by a model-to-world transform (the figure's root).
SoldierBones transformBones(const glm::mat4& root, const SoldierBones& bones);

/// The box a bone's body fills, in the bone's frame (for ragdoll bodies and hit boxes).
struct SoldierBoneShape {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
};
SoldierBoneShape soldierBoneShape(SoldierBone b);
/// The bone a bone hangs from (Hips for itself; the rifle is held, not attached: Hips).
SoldierBone soldierBoneParent(SoldierBone b);

/// Figure measurements in metres, shared by the pose and the parts.
namespace soldier {
inline constexpr float kHipsHeight = 1.0f;      // pelvis centre when standing
inline constexpr float kHipJointDrop = 0.06f;   // leg joints below the pelvis centre
inline constexpr float kHipJointSide = 0.1f;
inline constexpr float kThigh = 0.44f;
inline constexpr float kShin = 0.42f;
inline constexpr float kAnkleHeight = 0.08f;
inline constexpr float kSpineBase = 0.08f;      // above the pelvis centre
inline constexpr float kSpineLength = 0.5f;     // to the neck
inline constexpr float kShoulderSide = 0.23f;
inline constexpr float kShoulderHeight = 0.44f; // up the spine
inline constexpr float kUpperArm = 0.3f;
inline constexpr float kForearm = 0.29f;
/// Where the hands hold the rifle, in the rifle's frame.
inline constexpr glm::vec3 kRifleGrip{0.0f, -0.03f, -0.02f};
inline constexpr glm::vec3 kRifleForegrip{-0.01f, -0.02f, 0.2f};
}  // namespace soldier

}  // namespace engine
