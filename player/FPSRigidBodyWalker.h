#pragma once
// The player's body: a capsule with a rigid body whose rotation is frozen, moved by velocity
// changes in every physics step. It turns the move values of the control record into walking,
// sprinting on limited stamina, jumping, crouching, ladder climbing, swimming and falling with
// fall damage, keeps the capsule and camera heights of each stance, and rides moving platforms.
//
// Physics-step work (onFixedUpdate): input smoothing, sprint state, stamina, speed, ground and
// slope checks, stair steps, water and ladders, the movement force. Frame work (onUpdate): jump,
// crouch, capsule height, weapon hiding, drowning, friction.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/MotionPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

class FPSPlayer;
class InputControl;
class PlayerWeapons;
class Ironsights;
class Footsteps;
class SmoothMouseLook;
class CameraControl;

enum class SprintMode { hold, toggle, both };

/// Everything the body's checks may touch by default: all layers but "ignore raycast" (2) and the
/// player's own (11).
inline constexpr std::uint32_t kDefaultClipMask = ~((1u << 2) | (1u << 11));

class FPSRigidBodyWalker : public engine::Component {
 public:
  // --- Tuning ------------------------------------------------------------------------------------
  float walkSpeed = 4, sprintSpeed = 9, swimSpeed = 4, jumpSpeed = 4, climbSpeed = 4;
  float moveSpeedMult = 1;
  float InputLerpSpeed = 12;
  float diagonalStrafeAmt = 0.7071f;
  float backwardSpeedPercentage = 0.6f, crouchSpeedPercentage = 0.55f, proneSpeedPercentage = 0.45f,
        strafeSpeedPercentage = 0.8f, zoomSpeedPercentage = 0.6f;
  bool allowSprinting = true, limitedSprint = true, sprintRegenWait = true, forwardSprintOnly = true,
       catchBreathSound = true;
  SprintMode sprintMode = SprintMode::both;
  /// Press length that tells a tap from a hold; set at start from sprintMode.
  float sprintDelay = 0.4f;
  float staminaForSprint = 5, sprintRegenTime = 3;
  bool sprintReload = false, jumpCancelsSprint = false;
  bool allowJumping = true, allowCrouch = true, allowProne = true, allowLeaning = true;
  float antiBunnyHopFactor = 0.35f;
  float crouchDelay = 0.57f, proneDelay = 0.8f;
  int slopeLimit = 40;
  float maxStepHeight = 0.8f, stepHeight = 0.17f, stepDelay = 0.1f;
  int maxVelocityChange = 5;
  float verticalSpeedLimit = 9;
  float fallDamageThreshold = 5.5f, fallDamageMultiplier = 2;
  float holdBreathDuration = 15, drownDamage = 7;
  float verticalSpeedAmt = 4;
  bool lowerGunForClimb = true, lowerGunForSwim = true, lowerGunForHold = true;
  bool lowerMoveFriction = true;
  float standingCapsuleheight = 2, crouchingCapsuleHeight = 1.25f;
  float standingCamHeight = 0.89f, crouchingCamHeight = 0.45f, proneCamHeight = -0.2f;
  /// Offset from the top of the capsule to the eyes (the head-under-water point).
  float eyeHeight = -0.4f;
  /// Seconds the camera takes to follow the stance height, and after a stair step.
  float cameraSmoothing = 0.08f, stepCameraSmoothing = 0.12f;
  std::uint32_t clipMask = kDefaultClipMask;

  // --- Parts of the player ---------------------------------------------------------------------
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> inputComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<Footsteps> FootstepsComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  /// The camera: its pitch steers swimming and climbing, its position is where sounds play.
  engine::Ref<engine::GameObject> mainCamObj;
  /// The camera's motions ("CamJump", "CamLand").
  engine::Ref<engine::MotionPlayer> cameraAnim;
  /// The weapon holder: hears "PlayJumpAnim" and "PlayLandAnim".
  engine::Ref<engine::GameObject> weaponObj;
  engine::AssetRef jumpfx, catchBreath, gasp;

  // --- State read by the other parts -------------------------------------------------------------
  bool grounded = false, moving = false;
  bool sprintActive = false, canRun = false, cancelSprint = false;
  bool crouched = false, prone = false, proneMove = false;
  bool jumping = false;
  bool inWater = false, swimming = false, holdingBreath = false, drowning = false;
  bool climbing = false, hideWeapon = false;
  /// Carrying an object (the gun is lowered with lowerGunForHold).
  bool holdingObject = false;
  /// Zoomed walking speed applies (set by the player's zoom state).
  bool zoomSpeed = false;
  float inputX = 0, inputY = 0, inputXSmoothed = 0, inputYSmoothed = 0;
  float playerHeightMod = 0;
  float speed = 4;
  float capsuleCheckRadius = 0.45f;
  float staminaForSprintAmt = 5;
  bool staminaDepleted = false;
  float fallStartLevel = 0, fallingDistance = 0;
  /// Camera height above the body centre for the current stance.
  float midPos = 0.89f;
  bool rayTooSteep = false, capsuleTooSteep = false;
  /// Surface tag of the ground last stood on.
  std::string groundTag;

  void onEnable() override;
  void onStart() override;
  void onFixedUpdate() override;
  void onUpdate() override;
  void onDestroy() override;
  void onCollisionEnter(const engine::Collision& c) override { contact(c); }
  void onCollisionStay(const engine::Collision& c) override { contact(c); }
  void onCollisionExit(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  /// The capsule's centre in the world.
  glm::vec3 centre() const;
  float capsuleHeight() const;
  /// The eyes: eyeHeight below the top of the capsule.
  glm::vec3 eyePosition() const;
  /// Where the camera belongs: midPos above the centre (CameraControl smooths its height).
  glm::vec3 cameraTarget() const { return centre() + glm::vec3(0, midPos, 0); }
  /// The smoothing the camera height follows with now.
  float cameraSmoothingNow() const;
  /// The way the body walks: the look's yaw.
  glm::quat bodyFrame() const;
  /// What the body stands on when it is a moving platform or elevator (null otherwise).
  engine::GameObject* platform() const { return platform_.get(); }

  static void reflect(engine::TypeBuilder<FPSRigidBodyWalker>& t);

 private:
  // Physics step.
  void readMoveInput(float dt);
  void sprintState();
  void runningAndStamina(float dt);
  void speedAndFactors(float dt);
  void groundCheck();
  void slopeCheck();
  void stairStep();
  void waterState();
  float verticalTarget(float dt);
  void applyMovement(float dt);
  void land(float landingY);
  bool waterAt(const glm::vec3& point) const;
  // Frame.
  void jump();
  void crouch();
  void capsuleHeightStep(float dt);
  void weaponHiding();
  void drowningStep();
  void friction();

  void contact(const engine::Collision& c);
  void ride(engine::GameObject& platform);
  void leavePlatform();
  bool roomToStand() const;
  glm::vec3 moveDirection() const;
  float lookPitchUp() const;
  void playAtCamera(const engine::AssetRef& clip) const;
  void landingEffects();
  bool alive() const;
  bool restarting() const;
  void pruneVolumes();
  engine::Rigidbody* body() const { return body_.get(); }

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::CapsuleCollider> capsule_;
  std::vector<engine::Ref<engine::Collider>> ladders_, waters_;
  engine::Ref<engine::GameObject> platform_;
  engine::Ref<engine::GameObject> bodyParent_;

  double now() const;
  double airStartTime_ = 0, landTime_ = -1e9, jumpTime_ = -1e9, lastStepTime_ = -1e9;
  double sprintPressTime_ = 0, runEndTime_ = -1e9, lastStanceTime_ = -1e9, waterEnterTime_ = 0;
  double breathStart_ = 0, nextDrownDamage_ = 0;
  float groundSweepLength_ = 0.9f, groundRayLength_ = 2.6f;
  float lastGroundY_ = 0;
  /// The capsule's bottom relative to the object's origin (the feet).
  float feetOffset_ = -1;
  float crouchFactor_ = 1, proneFactor_ = 1, backwardFactor_ = 1, strafeFactor_ = 1, zoomFactor_ = 1;
  float diagonal_ = 1;
  float swimVertical_ = 0;
  float waterSurface_ = 0;
  bool forwardBlocked_ = false;
  bool groundHit_ = false;
  bool prevSprintHold_ = false, prevCrouchHold_ = false, prevReloadPress_ = false;
  bool crouchPending_ = false, pronePending_ = false, prevProneHold_ = false;
  bool jumpArmed_ = true, landEffectsPlayed_ = true;
  bool wasHidingWeapon_ = false;
  bool capsuleTooSteepNow_ = false;
  bool started_ = false;
};
