/*
 * Moves the player's body by forces on its rigid body and keeps the state that goes with it:
 * ground contact, falls, sprint and stamina, stance, water, ladders and moving carriers. The
 * physics step settles water and ground first, then turns the stick input into a speed and
 * direction and ends in one velocity change. The frame update handles jumping, stance, capsule
 * height, drowning and friction, and both sides share flags such as grounded, swimming,
 * sprintActive and moving. Trigger and contact callbacks only record volumes, steep contacts and
 * the carrier for later steps. Neither update does anything until onStart has run and a body
 * exists.
 */
#include "player/FPSRigidBodyWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLayer.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCollider.h"
#include "player/CameraControl.h"
#include "player/FPSPlayer.h"
#include "player/Footsteps.h"
#include "player/HeldWeapon.h"
#include "player/InputControl.h"
#include "player/Ironsights.h"
#include "player/LevelVolumes.h"
#include "player/MovingElevator.h"
#include "player/MovingPlatform.h"
#include "player/PlayerWeapons.h"
#include "player/ReflectedAccess.h"
#include "player/SmoothMouseLook.h"

using engine::GameObject;

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
// The capsule shape of the default player, against which playerHeightMod is measured.
constexpr float kReferenceHeight = 2.24f;
// Airborne this long, the player no longer steers.
constexpr float kAirSteerTime = 0.45f;
// A blocked forward input is dropped while airborne for less than this.
constexpr float kBlockedAirTime = 0.5f;
// A step-up keeps the player grounded, and the camera on its step smoothing, this long.
constexpr float kStepGrace = 0.3f;
// A drop longer than this plays the landing sound and dip even without a jump.
constexpr float kLoudLanding = 2;
// Seconds between two drowning hits once the breath has run out.
constexpr float kDrownInterval = 1.75f;
// In degrees from straight up: a contact tilted further than this does not count as standing on a
// platform.
constexpr float kPlatformMaxTilt = 70;

// Returns the target itself once it is within maxDelta, so the result never overshoots and callers
// can test for equality. From 1 towards 0.5 with 0.02 a step it gives 0.98, 0.96 and so on down to
// exactly 0.5. maxDelta must not be negative.
float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

float sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

// A normal of no length counts as level ground (0 degrees). The clamp is needed because rounding
// can push the dot product just past 1, where acos gives NaN.
float degreesFromUp(const glm::vec3& normal) {
  const float len = glm::length(normal);
  if (!(len > 1e-6f)) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(normal / len, kUp), -1.0f, 1.0f)));
}

// A component of one of the given types on the object or above it.
template <class T>
GameObject* ownerWith(GameObject* o) {
  // The search starts at the object itself and climbs through its parents, so the nearest owner
  // wins.
  for (; o; o = o->parent())
    if (o->getComponent<T>()) return o;
  return nullptr;
}

}  // namespace

double FPSRigidBodyWalker::now() const { return world().time().time(); }

bool FPSRigidBodyWalker::alive() const {
  // Without an FPSPlayer the walker counts as alive, so it can be used alone. The limit of 1 is
  // the same as in FPSPlayer::isDead.
  const FPSPlayer* p = FPSPlayerComponent.get();
  return !p || p->hitPoints >= 1;
}

bool FPSRigidBodyWalker::restarting() const {
  const FPSPlayer* p = FPSPlayerComponent.get();
  return p && p->restarting;
}

// The middle of the capsule in world space, from which the feet, eyes and ground probes are
// measured. Half of capsuleHeight() below it lie the feet, whatever the stance.
glm::vec3 FPSRigidBodyWalker::centre() const {
  const engine::CapsuleCollider* c = capsule_.get();
  return transform().position() + (c ? transform().rotation() * c->center : glm::vec3(0));
}

float FPSRigidBodyWalker::capsuleHeight() const {
  const engine::CapsuleCollider* c = capsule_.get();
  return c ? c->height : standingCapsuleheight;
}

// eyeHeight is measured from the top of the capsule, not from the feet, so the eyes sink together
// with the capsule when it shrinks.
glm::vec3 FPSRigidBodyWalker::eyePosition() const {
  return centre() + kUp * (capsuleHeight() * 0.5f + eyeHeight);
}

float FPSRigidBodyWalker::cameraSmoothingNow() const {
  return now() - lastStepTime_ < kStepGrace ? stepCameraSmoothing : cameraSmoothing;
}

// --- Set-up --------------------------------------------------------------------------------------

void FPSRigidBodyWalker::onEnable() {
  // The body is looked up here as well as in onStart, so the frozen rotation and gravity are set
  // up even if enabling comes first.
  if (!body_) body_ = gameObject().getComponent<engine::Rigidbody>();
  if (engine::Rigidbody* b = body()) {
    b->freezeRotation = true;
    b->constraints = engine::BodyConstraints::frozenRotation();
    b->useGravity = true;
    b->apply();
  }
}

void FPSRigidBodyWalker::onStart() {
  body_ = gameObject().getComponent<engine::Rigidbody>();
  capsule_ = gameObject().getComponent<engine::CapsuleCollider>();
  if (!body_ || !capsule_)
    engine::logWarning("FPSRigidBodyWalker on \"" + gameObject().name() +
                       "\": the object needs a Rigidbody and a CapsuleCollider; the body will not move");
  if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().getComponent<FPSPlayer>();
  if (!inputComponent) inputComponent = gameObject().getComponent<InputControl>();
  if (!FootstepsComponent) FootstepsComponent = gameObject().getComponent<Footsteps>();
  if (!IronsightsComponent) IronsightsComponent = gameObject().getComponent<Ironsights>();

  // These are multipliers of the speed, so they are held between 0 and 1: none of them can speed
  // the player up or reverse him.
  for (float* p : {&backwardSpeedPercentage, &crouchSpeedPercentage, &proneSpeedPercentage, &strafeSpeedPercentage,
                   &zoomSpeedPercentage})
    *p = std::clamp(*p, 0.0f, 1.0f);
  staminaForSprintAmt = staminaForSprint;
  moveSpeedMult = 1;
  if (engine::CapsuleCollider* c = capsule_.get()) {
    // The standing height has to be set before feetOffset_ is read below, since that offset is
    // worked out from the capsule's height.
    c->setHeight(standingCapsuleheight);
    capsuleCheckRadius = c->radius * 0.9f;
  }
  playerHeightMod = standingCapsuleheight - kReferenceHeight;
  groundSweepLength_ = standingCapsuleheight * 0.45f;
  groundRayLength_ = standingCapsuleheight * 1.3f;
  // This works out as jumpSpeed * standingCapsuleheight / kReferenceHeight, so taller players jump
  // proportionally higher. A height of 2.8 gives a mod of 0.56, 0.56 / 2.8 = 0.2, and jumpSpeed /
  // 0.8 is 1.25 times the set value. It rewrites the field itself, so running it twice would scale
  // twice.
  jumpSpeed = jumpSpeed / (1 - playerHeightMod / standingCapsuleheight);
  // How long the button must have been down for its release to end the sprint, and it replaces any
  // value set before. With 0 a release ends it, with 999 a release practically never does, and
  // with 0.4 a short tap leaves the sprint on while a longer press ends on release.
  sprintDelay = sprintMode == SprintMode::hold ? 0.f : sprintMode == SprintMode::toggle ? 999.f : 0.4f;
  midPos = standingCamHeight;
  speed = walkSpeed;
  fallStartLevel = lastGroundY_ = centre().y - capsuleHeight() * 0.5f;
  airStartTime_ = now();
  // Remembered so that leavePlatform can put the body back under the parent it had at the start.
  bodyParent_ = gameObject().parent();
  // The local height of the soles. capsuleHeightStep rebuilds the capsule's centre from it at each
  // change of height.
  if (engine::CapsuleCollider* c = capsule_.get()) feetOffset_ = c->center.y - c->height * 0.5f;
  started_ = true;
}

void FPSRigidBodyWalker::onDestroy() { leavePlatform(); }

// --- Physics step ---------------------------------------------------------------------------------

void FPSRigidBodyWalker::onFixedUpdate() {
  if (!started_ || !body()) return;
  const float dt = world().time().deltaTime();
  // This has to come before waterState, which goes through the water list without checking for
  // destroyed entries.
  pruneVolumes();
  if (platform_ && !platform_->activeInHierarchy()) leavePlatform();
  // Water is settled before the ground: groundCheck treats a swimmer as grounded, and landing in
  // water gives no thud and no fall damage.
  waterState();
  groundCheck();
  const FPSPlayer* player = FPSPlayerComponent.get();
  if (world().time().timeScale() > 0 && (!player || player->hitPoints > 1)) readMoveInput(dt);
  if (allowSprinting) sprintState();
  // canRun is decided here from this step's grounded and sprintActive; speedAndFactors then picks
  // its target speed by it, and applyMovement uses the result.
  runningAndStamina(dt);
  speedAndFactors(dt);
  slopeCheck();
  stairStep();
  applyMovement(dt);
  // contact() raises capsuleTooSteepNow_ whenever a steep contact is reported. It is handed over
  // and cleared after the movement, so applyMovement sees it in the following step, and one step
  // without a steep contact lowers it again.
  capsuleTooSteep = capsuleTooSteepNow_;
  capsuleTooSteepNow_ = false;
}

glm::quat FPSRigidBodyWalker::bodyFrame() const {
  // The body moves where the look faces (yaw only); the capsule itself never turns.
  const GameObject* look = MouseLookComponent ? &MouseLookComponent->gameObject() : nullptr;
  glm::vec3 f = look ? look->transform().forward() : transform().forward();
  f.y = 0;
  // Looking straight up or down leaves nothing once the height is taken out, so the body's own
  // forward is used, and no turn at all if that is vertical too. Normalizing such a vector would
  // give NaN.
  if (glm::length(f) < 1e-4f) f = transform().forward();
  f.y = 0;
  if (glm::length(f) < 1e-4f) return glm::quat(1, 0, 0, 0);
  f = glm::normalize(f);
  // The yaw is measured from +Z towards +X: facing +X gives atan2(1, 0), or 90 degrees, which
  // turns the local forward (0, 0, 1) into (1, 0, 0).
  return glm::angleAxis(std::atan2(f.x, f.z), kUp);
}

// A unit vector on the ground plane from the unsmoothed input, or exactly zero when there is none.
// slopeCheck and stairStep test for that zero.
glm::vec3 FPSRigidBodyWalker::moveDirection() const {
  glm::vec3 d = bodyFrame() * glm::vec3(inputX, 0, inputY);
  d.y = 0;
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : glm::vec3(0);
}

void FPSRigidBodyWalker::readMoveInput(float dt) {
  const InputControl* in = inputComponent.get();
  const float moveX = in ? in->moveX : 0, moveY = in ? in->moveY : 0;
  const float deadzone = in ? in->deadzone : 0.25f;
  if (restarting()) {
    // The smoothed values are cleared too; otherwise the old push would linger while they eased
    // out.
    inputX = inputY = inputXSmoothed = inputYSmoothed = 0;
    return;
  }
  // A wall right ahead takes the forward push away at once, so the body does not grind into it.
  forwardBlocked_ = false;
  if (auto* physics = world().service<engine::PhysicsLayer>()) {
    glm::vec3 dir = bodyFrame() * glm::vec3(moveX * diagonal_, 0, moveY * diagonal_);
    dir.y = 0;
    const float len = glm::length(dir);
    if (len > 1e-4f) {
      const float r = 0.45f * capsuleCheckRadius;
      const glm::vec3 c = centre();
      const float feet = c.y - capsuleHeight() * 0.5f;
      // Above anything the stair step can climb, so steps do not count as walls.
      const glm::vec3 low(c.x, feet + maxStepHeight + r, c.z);
      // The upper end never lies below the lower one, which could otherwise happen when the
      // capsule is short and maxStepHeight is large.
      const glm::vec3 high(c.x, std::max(low.y, c.y), c.z);
      // The cast looks 0.5 ahead for a player of the reference height, and 0.6 for one 0.5 taller.
      // When prone it is kept to a fraction of the radius.
      const float reach = prone ? capsuleCheckRadius * 0.25f : 0.5f + 0.2f * playerHeightMod;
      if (auto hit = physics->capsuleCast(low, high, r, dir / len, reach, clipMask, engine::TriggerInteraction::Ignore))
        forwardBlocked_ = !hit->rigidbody && (grounded || now() - airStartTime_ < kBlockedAirTime);
    }
  }
  float rateY = InputLerpSpeed;
  if (forwardBlocked_) {
    // Only a pull backward passes while blocked. The rate of 128 makes the smoothing below finish
    // in one go: with a step of 0.02 s, 0.02 * 128 = 2.56 is cut to 1, so inputYSmoothed takes the
    // new value at once.
    inputY = moveY < -deadzone ? moveY : 0;
    rateY = 128;
  } else if (!sprintActive) {
    inputY = std::abs(moveY) <= deadzone ? 0 : moveY;
  } else if (forwardSprintOnly) {
    inputY = 1;
  } else {
    // In a sprint that allows every direction the input climbs to a full 1 or -1 however lightly
    // the stick is pushed.
    inputY = std::abs(moveY) <= deadzone ? 0 : moveTowards(inputY, sign(moveY), dt * InputLerpSpeed);
  }
  // While sprinting, sideways input is all or nothing: 0.3 becomes 0, and 0.6 becomes 1.
  inputX = !sprintActive ? moveX : (std::abs(moveX) <= 0.4f ? 0 : sign(moveX));

  const float rate = swimming ? 3 : InputLerpSpeed;
  // Each step closes a share of the remaining gap. In water, with a step of 0.02 s, that share is
  // 0.02 * 3 = 6 percent, which makes swimming sluggish. The cap at 1 keeps a long step from
  // overshooting.
  inputXSmoothed += (inputX - inputXSmoothed) * std::min(1.0f, dt * rate);
  inputYSmoothed += (inputY - inputYSmoothed) * std::min(1.0f, dt * (forwardBlocked_ ? rateY : rate));
  // Scales both axes when both are pushed past half, because full input on both would otherwise
  // move the body about 1.41 times as fast as on one axis.
  diagonal_ = std::abs(inputX) > 0.5f && std::abs(inputY) > 0.5f ? diagonalStrafeAmt : 1;
}

// Turns the sprint button into sprintActive, the wish to sprint. Whether the player really runs is
// canRun, decided afterwards in runningAndStamina.
void FPSRigidBodyWalker::sprintState() {
  const InputControl* in = inputComponent.get();
  if (!in) return;
  const double t = now();
  const bool hold = in->sprintHold;
  // Whether the stick asks to move: the walker's own inputY reads 1 all through a forward sprint.
  const bool forwardAsked = std::abs(in->moveY) > in->deadzone;
  const bool movingForSprint = forwardAsked || (!forwardSprintOnly && in->moveX != 0);
  // Each new press flips the sprint, but only while the stick asks for movement. The previous
  // state is kept so that a button held down counts once.
  if (hold && !prevSprintHold_) {
    if (movingForSprint) {
      sprintActive = !sprintActive;
      sprintPressTime_ = t;
    }
  } else if (!hold && prevSprintHold_) {
    // The hold limit shrinks with the time scale: at a scale of 0.35 the 0.4 s limit becomes 0.14
    // s.
    if (t - sprintPressTime_ > sprintDelay * world().time().timeScale()) sprintActive = false;
  }
  prevSprintHold_ = hold;
  // Letting go of the stick ends the sprint unless the button is still held; then it survives the
  // pause.
  if (!movingForSprint && !hold) sprintActive = false;

  // A cancel holds for the step it happened in, and for as long as the zoom input keeps it.
  if (!sprintActive && !in->zoomHold) cancelSprint = false;
  const HeldWeapon weapon = heldWeapon(PlayerWeaponsComponent.get());
  const FPSPlayer* player = FPSPlayerComponent.get();
  const bool zoomed = player && player->zoomed;
  if (sprintActive) {
    const bool backwardOrSideways =
        in->moveY < -in->deadzone || (std::abs(in->moveX) > 0.4f && std::abs(in->moveY) <= in->deadzone);
    // Firing, zooming with a weapon that can zoom, a melee swing, water, ladders and spent stamina
    // each end the sprint. cancelSprint also blocks canRun, so the run stops in this same step.
    const bool cancel = in->fireHold || (in->zoomHold && weapon.canZoom()) || (zoomed && in->fireHold) ||
                        (forwardSprintOnly && backwardOrSideways) || (jumping && jumpCancelsSprint) || swimming ||
                        climbing || weapon.meleeActive() || staminaDepleted;
    if (cancel) {
      sprintActive = false;
      cancelSprint = true;
    }
  }
  // The press is tracked even when not sprinting, so a reload button already held when the sprint
  // starts does not cancel it. When sprintReload is set, reloading leaves the sprint alone.
  const bool reloadPressed = in->reloadPress && !prevReloadPress_;
  prevReloadPress_ = in->reloadPress;
  if (sprintActive && reloadPressed && !sprintReload && weapon.CheckForReload()) {
    sprintActive = false;
    cancelSprint = true;
  }
}

void FPSRigidBodyWalker::runningAndStamina(float dt) {
  const bool wasRunning = canRun;
  const bool forward = forwardSprintOnly ? inputY > 0 : (inputY != 0 || inputX != 0);
  // Leaving the ground or lowering the stance stops the run without clearing sprintActive here, so
  // running resumes on landing if the sprint is still wanted.
  canRun = sprintActive && forward && grounded && !crouched && !prone && !cancelSprint;
  if (canRun) {
    if (FPSPlayer* p = FPSPlayerComponent.get()) p->zoomed = false;
    if (limitedSprint) {
      // Stamina is counted in seconds of running: a staminaForSprint of 5 lasts five seconds. At
      // zero staminaDepleted goes up, which plays the breath once and makes sprintState cancel the
      // sprint in the next step.
      staminaForSprintAmt = std::max(0.0f, staminaForSprintAmt - dt);
      if (staminaForSprintAmt <= 0 && !staminaDepleted) {
        staminaDepleted = true;
        if (catchBreathSound) playAtCamera(catchBreath);
      }
    }
    return;
  }
  if (wasRunning) runEndTime_ = now();
  // With sprintRegenWait, a fully spent player gets nothing back until sprintRegenTime has passed
  // since the run ended, and then everything at once. In the other cases stamina returns at one
  // second per second.
  if (sprintRegenWait && staminaDepleted) {
    if (now() - runEndTime_ >= sprintRegenTime) {
      staminaForSprintAmt = staminaForSprint;
      staminaDepleted = false;
    }
  } else {
    staminaForSprintAmt = std::min(staminaForSprint, staminaForSprintAmt + dt);
    if (staminaForSprintAmt > 0) staminaDepleted = false;
  }
}

void FPSRigidBodyWalker::speedAndFactors(float dt) {
  // moveSpeedMult affects walking only; sprinting and swimming ignore it.
  const float target = canRun ? sprintSpeed : swimming ? swimSpeed : walkSpeed * moveSpeedMult;
  const float rate = canRun ? 12.f : 16.f;
  // The speed approaches its target at 12 units per second squared when running and 16 otherwise,
  // and snaps to it within 0.1. Slowing by 4 thus takes about a quarter of a second.
  if (std::abs(speed - target) < 0.1f) speed = target;
  else speed = moveTowards(speed, target, rate * dt);

  // Every factor slides at 1 per second, so a drop from 1 to 0.5 takes half a second and the pace
  // does not jump with the stance or the stick.
  auto factor = [dt](float& f, bool on, float percentage) { f = moveTowards(f, on ? percentage : 1.f, dt); };
  // midPos is lowered for prone as well, so with a prone camera below the standing one the crouch
  // and prone factors multiply.
  factor(crouchFactor_, crouched || midPos < standingCamHeight, crouchSpeedPercentage);
  factor(proneFactor_, prone, proneSpeedPercentage);
  factor(backwardFactor_, inputY < 0, backwardSpeedPercentage);
  factor(strafeFactor_, inputX != 0 && inputY == 0, strafeSpeedPercentage);
  factor(zoomFactor_, zoomSpeed, zoomSpeedPercentage);
}

void FPSRigidBodyWalker::groundCheck() {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return;
  const glm::vec3 c = centre();
  // For a standing height of 2.24 the feet are 1.12 below the centre, while the sweep travels 1.2
  // * 0.45 * 2.24 = 1.21, and its sphere reaches lower still. Ground slightly below the feet
  // therefore still counts, which keeps the player grounded over small dips.
  const float feet = c.y - capsuleHeight() * 0.5f;
  // A jump does not land on its way up: the sweep reaches well below the feet, and would find
  // the ground just left, or a rail passed over, and step the body up onto it mid-air.
  const bool ascending = jumping && body()->velocity().y > 0;
  const auto hit = ascending ? std::nullopt
                             : physics->sphereCast(c, 0.9f * capsuleCheckRadius, -kUp, 1.2f * groundSweepLength_,
                                                   clipMask, engine::TriggerInteraction::Ignore);
  const bool was = grounded;
  // Kept apart from grounded, which is also true when swimming or climbing. jump() needs to know
  // whether there is really something underfoot.
  groundHit_ = hit.has_value();
  if (hit) {
    grounded = true;
    groundTag = hit->tag;
  } else if (swimming || climbing) {
    grounded = true;
  } else if (now() - lastStepTime_ > kStepGrace) {
    grounded = false;
  }
  // This runs once as the ground is lost. airStartTime_ limits steering and wall blocking in the
  // air, and clearing landEffectsPlayed_ lets the next landing be heard.
  if (was && !grounded) {
    airStartTime_ = now();
    // The drop counts from where the player left the ground, never from the top of his own
    // jump: a jump counts from the ground it left, anything else from the feet as they lose it.
    fallStartLevel = jumping ? lastGroundY_ : std::max(lastGroundY_, feet);
    landEffectsPlayed_ = false;
  }
  if (!grounded) {
    // A body carried up by anything but his jump (a blast, a lift, being put there) falls from
    // the highest point it reached.
    if (!jumping) fallStartLevel = std::max(fallStartLevel, feet);
    fallingDistance = std::max(0.0f, fallStartLevel - feet);
  }
  // A swimmer or climber may have no ground below him, so the height of the feet stands in for it.
  const float groundY = hit ? hit->point.y : feet;
  if (!was && grounded) land(groundY);
  if (grounded) lastGroundY_ = groundY;
}

// Asks the physics world directly for water triggers around the point. The WaterVolume has to sit
// on the same object as the trigger collider to be found.
bool FPSRigidBodyWalker::waterAt(const glm::vec3& point) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return false;
  for (engine::Collider* c : physics->overlapSphere(point, 0.1f, engine::kAllLayers, engine::TriggerInteraction::Collide))
    if (c->isTrigger && c->gameObject().getComponent<WaterVolume>()) return true;
  return false;
}

void FPSRigidBodyWalker::land(float landingY) {
  landTime_ = now();
  // Stepping off a ledge at height 5 onto ground at 1 gives a drop of 4, which is above
  // kLoudLanding and so is heard.
  const float drop = fallStartLevel - landingY;
  fallingDistance = 0;
  // The trigger may not have reported the water yet when the ground under it is found.
  const glm::vec3 c = centre();
  // The early mark spares a dive the thud and the damage; waterState works inWater out afresh from
  // the trigger list in the next step.
  if (!inWater && waterAt({c.x, landingY + 0.15f, c.z})) inWater = true;
  if (drop > kLoudLanding && !inWater) landingEffects();
  // The whole drop is charged, not just the part above the threshold: with a threshold of 5 and a
  // multiplier of 2, a drop of 6 costs 12 points and a drop of 5 costs nothing. A multiplier of 0
  // turns fall damage off.
  if (drop > fallDamageThreshold && !inWater && fallDamageMultiplier > 0)
    if (FPSPlayer* p = FPSPlayerComponent.get()) p->ApplyDamage(drop * fallDamageMultiplier, nullptr, false);
}

void FPSRigidBodyWalker::landingEffects() {
  // Both land() and jump() can report the same landing, so the flag lets the effects through once
  // per time in the air.
  if (landEffectsPlayed_) return;
  landEffectsPlayed_ = true;
  if (!inWater) {
    if (const Footsteps* f = FootstepsComponent.get()) playAtCamera(f->landClip(groundTag));
    if (GameObject* w = weaponObj.get()) world().sendMessage(*w, "PlayLandAnim");
  }
  if (engine::MotionPlayer* cam = cameraAnim.get()) cam->play("CamLand");
}

// Sets rayTooSteep from the slope under the middle of the body. It alone forbids a jump out of
// water, but steering is lost only when the capsule's own contacts are too steep as well.
void FPSRigidBodyWalker::slopeCheck() {
  rayTooSteep = false;
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics || inWater) return;
  const glm::vec3 c = centre();
  const auto hit = physics->raycast(c, -kUp, groundRayLength_, clipMask, engine::TriggerInteraction::Ignore);
  if (!hit || degreesFromUp(hit->normal) <= static_cast<float>(slopeLimit)) return;
  // Walking down a steep slope is allowed, walking up it is not.
  const glm::vec3 dir = moveDirection();
  if (glm::length(dir) > 0) {
    // The second ray starts one check radius ahead and is 1 longer, so ground that falls away is
    // still found. If it finds nothing, the slope counts as too steep.
    const auto ahead =
        physics->raycast(c + dir * capsuleCheckRadius, -kUp, groundRayLength_ + 1, clipMask, engine::TriggerInteraction::Ignore);
    if (ahead && ahead->point.y < hit->point.y - 1e-3f) return;
  }
  rayTooSteep = true;
}

// Lifts the body onto a step that is too high to slide over. One ray must find a riser low down,
// another must find free space at maxStepHeight, and a third measures the top of the step.
void FPSRigidBodyWalker::stairStep() {
  auto* physics = world().service<engine::PhysicsLayer>();
  engine::CapsuleCollider* cap = capsule_.get();
  if (!physics || !cap || !grounded || crouched || !moving || now() - lastStepTime_ <= stepDelay) return;
  const glm::vec3 dir = moveDirection();
  if (glm::length(dir) == 0) return;
  const glm::vec3 c = centre();
  const float feet = c.y - capsuleHeight() * 0.5f;
  const float reach = 1.6f * cap->radius;
  const glm::vec3 low(c.x, feet + stepHeight * 0.5f, c.z);
  const auto face = physics->raycast(low, dir, reach, clipMask, engine::TriggerInteraction::Ignore);
  // Bodies that can be pushed are not steps, and neither are slopes: only a face within about 5
  // degrees of vertical, or overhanging, passes.
  if (!face || face->rigidbody || degreesFromUp(face->normal) <= 85) return;
  const glm::vec3 high(c.x, feet + maxStepHeight, c.z);
  if (physics->raycast(high, dir, reach, clipMask, engine::TriggerInteraction::Ignore)) return;
  // The face point lies at stepHeight / 2 above the feet, so this puts the start at maxStepHeight
  // above them and 0.05 inside the step. The ray down from there ends level with the feet.
  const glm::vec3 above = face->point + dir * 0.05f + kUp * (maxStepHeight - stepHeight * 0.5f);
  const auto top = physics->raycast(above, -kUp, maxStepHeight, clipMask, engine::TriggerInteraction::Ignore);
  if (!top) return;
  const float rise = top->point.y - feet;
  // A step up to 0.9 of the radius is left alone, as it meets the round bottom of the capsule:
  // with a radius of 0.5, a lift happens only for rises above 0.45.
  if (rise <= 0.9f * cap->radius || rise > maxStepHeight) return;
  // Only half the rise is given at once; the movement push has to do the rest. The time noted
  // below starts the step delay, the grounded grace and the camera's step smoothing.
  transform().setPosition(transform().position() + kUp * (rise * 0.5f));
  lastStepTime_ = now();
}

// --- Water and ladders -----------------------------------------------------------------------------

void FPSRigidBodyWalker::onTriggerEnter(engine::Collider& other) {
  // A collider is listed once even if its entry is reported again, and the player may be in
  // several volumes at a time.
  auto add = [&other](std::vector<engine::Ref<engine::Collider>>& list) {
    for (auto& r : list)
      if (r.get() == &other) return;
    list.emplace_back(&other);
  };
  if (other.gameObject().getComponent<LadderVolume>()) add(ladders_);
  if (other.gameObject().getComponent<WaterVolume>()) add(waters_);
}

void FPSRigidBodyWalker::onTriggerExit(engine::Collider& other) {
  std::erase_if(ladders_, [&](const auto& r) { return r.get() == &other; });
  std::erase_if(waters_, [&](const auto& r) { return r.get() == &other; });
}

void FPSRigidBodyWalker::pruneVolumes() {
  // A volume that is hidden or destroyed sends no exit; it simply stops counting.
  auto gone = [](const engine::Ref<engine::Collider>& r) { return !r || !r->isActiveAndEnabled(); };
  std::erase_if(ladders_, gone);
  std::erase_if(waters_, gone);
  // The player climbs as long as one ladder volume remains, but a dead one lets go.
  climbing = !ladders_.empty() && alive();
}

void FPSRigidBodyWalker::waterState() {
  const bool wasIn = inWater;
  inWater = !waters_.empty();
  // Far below any level, so with no water the comparisons below come out false. Where volumes
  // overlap, the highest surface counts.
  waterSurface_ = -1e9f;
  for (auto& w : waters_)
    if (const WaterVolume* v = w->gameObject().getComponent<WaterVolume>())
      waterSurface_ = std::max(waterSurface_, v->surfaceHeight());
  if (inWater && !wasIn) {
    waterEnterTime_ = now();
    swimVertical_ = 0;
  }
  // Water above the middle of the body makes him swim; only water above the eyes makes him hold
  // his breath. In between he swims with his head out.
  swimming = inWater && waterSurface_ > centre().y;
  const bool wasHolding = holdingBreath;
  holdingBreath = inWater && waterSurface_ > eyePosition().y;
  // Each dive starts with a full breath: surfacing for a single step is enough to restart the
  // clock.
  if (holdingBreath && !wasHolding) {
    breathStart_ = now();
    nextDrownDamage_ = breathStart_ + holdBreathDuration;
  }
  // The gasp is heard only if the breath had run low enough for drowning to be set.
  if (!holdingBreath && wasHolding && drowning) {
    playAtCamera(gasp);
    drowning = false;
  }
  if (!holdingBreath) drowning = false;
}

// Degrees above the horizon, negative when looking down. The camera is preferred, then the object
// with the mouse look; with neither the view counts as level.
float FPSRigidBodyWalker::lookPitchUp() const {
  const GameObject* cam = mainCamObj ? mainCamObj.get() : (MouseLookComponent ? &MouseLookComponent->gameObject() : nullptr);
  if (!cam) return 0;
  const glm::vec3 f = cam->transform().forward();
  return glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
}

// The vertical speed to aim for while climbing or swimming; applyMovement calls it in those states
// only, since otherwise gravity has the vertical axis.
float FPSRigidBodyWalker::verticalTarget(float dt) {
  const InputControl* in = inputComponent.get();
  const bool jumpHold = in && in->jumpHold, crouchHold = in && in->crouchHold;
  if (climbing) {
    // On a ladder the look decides the direction. With a climbSpeed of 4, looking 48 degrees up
    // gives 0.25 * 4 * 1 + 0.2 = 1.2, and 48 degrees down gives -0.8. A level look still creeps up
    // at 0.2.
    if (in && in->moveY > 0.1f)
      return std::clamp(0.25f * climbSpeed * (lookPitchUp() / 48.f) + 0.2f, -climbSpeed, climbSpeed);
    if (jumpHold) return 0.75f * climbSpeed;
    if (crouchHold) return -0.75f * climbSpeed;
    return 0;
  }
  // Swimming.
  if (now() - waterEnterTime_ > 0.2) {
    const float target = jumpHold ? 3.f : crouchHold ? -3.f : holdingBreath ? -0.2f : 0.f;
    swimVertical_ = moveTowards(swimVertical_, target, 4 * dt);
  }
  float pitchPart = 0;
  // Looking up or down steers the swimmer only when he pushes forward; backing off adds nothing
  // vertical.
  if (inputYSmoothed > 0) {
    const float pitch = glm::radians(lookPitchUp());
    pitchPart = std::clamp(std::sin(pitch) * verticalSpeedAmt * inputYSmoothed, -swimSpeed, swimSpeed);
  }
  return swimVertical_ + pitchPart;
}

// --- The movement force ----------------------------------------------------------------------------

void FPSRigidBodyWalker::applyMovement(float dt) {
  engine::Rigidbody* b = body();
  if (SmoothMouseLook* look = MouseLookComponent.get()) {
    const bool lookOn = alive() && !restarting();
    // Set only on a change, so the component is not switched again at every step.
    if (look->enabled() != lookOn) look->setEnabled(lookOn);
  }
  if (!alive() || restarting()) return;

  const bool floating = climbing || swimming;
  if (b->useGravity == floating) b->setUseGravity(!floating);

  // Past kAirSteerTime in the air the body keeps its momentum, and the stick has no effect until
  // it lands, swims or climbs.
  const bool steer = grounded || floating || now() - airStartTime_ < kAirSteerTime;
  if (steer && !(rayTooSteep && capsuleTooSteep && !floating)) {
    // The factors multiply: a speed of 4 while crouched at 0.5 and zoomed at 0.5 comes to 1.
    const float scale = speed * strafeFactor_ * backwardFactor_ * crouchFactor_ * proneFactor_ * zoomFactor_;
    const glm::vec3 target =
        bodyFrame() * glm::vec3(inputXSmoothed * diagonal_, 0, inputYSmoothed * diagonal_) * scale;
    const glm::vec3 v = b->velocity();
    // The change is what is missing from the wanted velocity, limited on each horizontal axis, so
    // it also brakes the body when the input is zero. On foot the vertical part stays 0, which
    // leaves jumps and falls alone.
    glm::vec3 change = target - v;
    const float limit = static_cast<float>(maxVelocityChange);
    change.x = std::clamp(change.x, -limit, limit);
    change.z = std::clamp(change.z, -limit, limit);
    change.y = floating ? verticalTarget(dt) - v.y : 0;
    // One NaN or infinite value passed to the body would spoil its velocity for good, so such a
    // change is dropped.
    if (std::isfinite(change.x) && std::isfinite(change.y) && std::isfinite(change.z))
      b->AddForce(change, engine::ForceMode::VelocityChange);
  }
  // The standing and airborne body falls with twice the normal gravity.
  if (!floating && !(grounded && (crouched || prone)))
    if (auto* physics = world().service<engine::PhysicsLayer>())
      b->AddForce(physics->gravity() * b->mass, engine::ForceMode::Force);
  const glm::vec3 v = b->velocity();
  // Only the upward speed is capped; falling has no limit here.
  if (v.y > verticalSpeedLimit) b->setVelocity({v.x, verticalSpeedLimit, v.z});
}

// --- Contacts and platforms ------------------------------------------------------------------------

void FPSRigidBodyWalker::contact(const engine::Collision& c) {
  const engine::CapsuleCollider* cap = capsule_.get();
  if (!cap) return;
  const glm::vec3 mid = centre();
  // The height of the centre of the capsule's lower sphere. With a height of 2, a radius of 0.5
  // and the middle at 1, contacts above 0.5 are walls and are skipped.
  const float lowerSphere = mid.y - (capsuleHeight() * 0.5f - cap->radius);
  bool underfoot = false;
  for (const engine::ContactInfo& p : c.contacts) {
    if (p.point.y > lowerSphere) continue;
    const float tilt = degreesFromUp(p.normal);
    if (tilt > static_cast<float>(slopeLimit)) capsuleTooSteepNow_ = true;
    const glm::vec2 off(p.point.x - mid.x, p.point.z - mid.z);
    // The contact must also lie under the body, within the check radius, so brushing the side of a
    // platform does not carry the player along.
    if (tilt <= kPlatformMaxTilt && glm::length(off) <= capsuleCheckRadius) underfoot = true;
  }
  if (!underfoot || !c.gameObject) return;
  GameObject* carrier = ownerWith<MovingPlatform>(c.gameObject);
  if (!carrier) carrier = ownerWith<MovingElevator>(c.gameObject);
  if (carrier && carrier != platform_.get()) ride(*carrier);
}

void FPSRigidBodyWalker::onCollisionExit(const engine::Collision& c) {
  GameObject* p = platform_.get();
  // The collider touched may be a child of the carrier, because ride() is given the owner found
  // further up. Leaving either one ends the ride.
  if (p && c.gameObject && (c.gameObject == p || c.gameObject->isDescendantOf(*p))) leavePlatform();
}

void FPSRigidBodyWalker::ride(GameObject& carrier) {
  // Any earlier carrier is left first, so stepping from one platform to another goes through the
  // original parent.
  leavePlatform();
  platform_ = &carrier;
  // The camera rides along as the body's child.
  gameObject().setParent(&carrier, true);
}

void FPSRigidBodyWalker::leavePlatform() {
  if (!platform_) return;
  platform_.reset();
  gameObject().setParent(bodyParent_.get(), true);
}

// --- Frame -------------------------------------------------------------------------------------------

void FPSRigidBodyWalker::onUpdate() {
  if (!started_ || !body()) return;
  const float dt = world().time().deltaTime();
  // Worked out per frame from the input of the last physics step; stairStep and friction() both
  // rely on it.
  moving = std::abs(inputX) > 0.15f || std::abs(inputY) > 0.15f;
  proneMove = prone && moving;
  if (alive()) {
    jump();
    crouch();
  } else {
    // A dead player's camera sinks to the prone height, and capsuleHeightStep shrinks his capsule
    // to match.
    midPos = proneCamHeight;
  }
  capsuleHeightStep(dt);
  weaponHiding();
  drowningStep();
  friction();
}

void FPSRigidBodyWalker::jump() {
  const InputControl* in = inputComponent.get();
  if (!grounded) return;
  const double t = now();
  // The 0.1 s gives the body time to leave the ground, so the take-off itself is not taken for a
  // landing.
  if (jumping && t - jumpTime_ > 0.1) {
    // A hop too low to leave the ground check lands here.
    if (landTime_ < jumpTime_) landTime_ = t;
    if (!inWater) landingEffects();
    jumping = false;
  }
  const bool jumpHold = in && in->jumpHold;
  // The next jump is armed only when the button is up and antiBunnyHopFactor has passed since
  // landing. Holding the button therefore does not make the player hop again and again.
  if (!jumpHold && !jumping && t - landTime_ > antiBunnyHopFactor) jumpArmed_ = true;
  if (!allowJumping || !in || !in->jumpPress || !jumpArmed_ || jumping) return;
  const FPSPlayer* player = FPSPlayerComponent.get();
  if (player && player->zoomed && !heldWeapon(PlayerWeaponsComponent.get()).canJumpZoom()) return;
  if (crouched || prone || holdingBreath || climbing || t - landTime_ <= antiBunnyHopFactor) return;
  // Afloat there is nothing to push off from; standing on the bottom of shallow water there is.
  if (swimming && !groundHit_) return;
  if (rayTooSteep && !inWater) return;
  auto* physics = world().service<engine::PhysicsLayer>();
  const float g = physics ? glm::length(physics->gravity()) : 9.81f;
  playAtCamera(jumpfx);
  if (GameObject* w = weaponObj.get()) world().sendMessage(*w, "PlayJumpAnim");
  if (engine::MotionPlayer* cam = cameraAnim.get()) cam->play("CamJump");
  // This is the take-off speed that reaches a height of jumpSpeed under plain gravity g. As the
  // airborne body falls with double gravity, it reaches about half: a jumpSpeed of 4 with g = 9.81
  // gives 8.86 and a rise of about 2.
  body()->AddForce(kUp * std::sqrt(2 * jumpSpeed * g), engine::ForceMode::VelocityChange);
  jumping = true;
  jumpArmed_ = false;
  jumpTime_ = t;
  landEffectsPlayed_ = false;
  if (jumpCancelsSprint && sprintActive) {
    sprintActive = false;
    cancelSprint = true;
  }
}

bool FPSRigidBodyWalker::roomToStand() const {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return true;
  // Narrower than the real capsule, so a wall the player leans against does not keep him from
  // standing up.
  const float r = 0.9f * capsuleCheckRadius;
  const glm::vec3 c = centre();
  const float feet = c.y - capsuleHeight() * 0.5f;
  // The standing capsule, from just above the ground (so the floor is not counted) to its top.
  const glm::vec3 bottom(c.x, feet + r + 0.1f, c.z);
  const glm::vec3 top(c.x, feet + standingCapsuleheight - r, c.z);
  return !physics->checkCapsule(bottom, top, r, clipMask, engine::TriggerInteraction::Ignore);
}

void FPSRigidBodyWalker::crouch() {
  const InputControl* in = inputComponent.get();
  const bool hold = in && in->crouchHold;
  // A press is remembered while the button stays down, so one made during the delay or in water
  // takes effect as soon as it is allowed. Letting go forgets it.
  if (hold && !prevCrouchHold_) crouchPending_ = true;
  if (!hold) crouchPending_ = false;
  prevCrouchHold_ = hold;
  const bool proneHold = in && in->proneHold;
  if (proneHold && !prevProneHold_) pronePending_ = true;
  if (!proneHold) pronePending_ = false;
  prevProneHold_ = proneHold;

  const double t = now();
  const bool free = !swimming && !climbing;
  if (allowCrouch && crouchPending_ && free && t - lastStanceTime_ >= crouchDelay) {
    crouchPending_ = false;
    // Rising from prone to a crouch asks for no headroom; only standing up does.
    if (prone) {
      prone = false;
      crouched = true;
      lastStanceTime_ = t;
    } else if (!crouched) {
      crouched = true;
      // The sprint has to end here, or the rule further down would stand the player up again in
      // the same frame.
      sprintActive = false;
      lastStanceTime_ = t;
    } else if (roomToStand()) {
      crouched = false;
      lastStanceTime_ = t;
    }
  }
  // Crouch and prone share lastStanceTime_, so a crouch made just above also holds this back for
  // proneDelay.
  if (allowProne && pronePending_ && free && t - lastStanceTime_ >= proneDelay) {
    pronePending_ = false;
    if (!prone) {
      prone = true;
      crouched = false;
      sprintActive = false;
      lastStanceTime_ = t;
    } else if (roomToStand()) {
      prone = false;
      lastStanceTime_ = t;
    }
  }
  // Sprinting, swimming and climbing stand the player up, room permitting.
  if ((crouched || prone) && (sprintActive || swimming || climbing) && roomToStand()) {
    crouched = prone = false;
    lastStanceTime_ = t;
  }
  // Set after all the changes, so the camera height matches the stance the frame ends with.
  midPos = prone ? proneCamHeight : crouched ? crouchingCamHeight : standingCamHeight;
}

void FPSRigidBodyWalker::capsuleHeightStep(float dt) {
  engine::CapsuleCollider* cap = capsule_.get();
  if (!cap) return;
  const bool low = prone || !alive();
  // Prone and dead bodies are a little lower than a crouch: a crouching height of 1.15 gives 1.
  const float target = low ? crouchingCapsuleHeight / 1.15f : crouched ? crouchingCapsuleHeight : standingCapsuleheight;
  const float h = cap->height;
  // The exact comparison works because moveTowards ends on the target value itself.
  if (h == target) return;
  // This equals standingCapsuleheight / kReferenceHeight, so tall and short players with the same
  // proportions take equally long. At a height of 2.8 the factor is 1.25, and the capsule sinks at
  // 5 units per second and rises at 4.5.
  const float heightFactor = playerHeightMod / kReferenceHeight + 1;
  const float rate = (target < h ? 4.f : 3.6f) * heightFactor;
  const float next = moveTowards(h, target, rate * dt);
  // The feet stay where they are: the capsule grows and shrinks above them.
  cap->center.y = feetOffset_ + next * 0.5f;
  cap->setHeight(next);
}

void FPSRigidBodyWalker::weaponHiding() {
  hideWeapon = (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) || (holdingObject && lowerGunForHold);
  // Runs once as the weapon goes out of sight: any grenade throw under way is dropped and the
  // weapon's pull is cancelled. The flags are set by name, so these strings must match the names
  // registered for PlayerWeapons.
  if (hideWeapon && !wasHidingWeapon_) {
    if (PlayerWeapons* pw = PlayerWeaponsComponent.get())
      for (const char* flag : {"pullGrenadeState", "grenadeThrownState", "offhandThrowActive"})
        reflected::set(pw, flag, false);
    heldWeapon(PlayerWeaponsComponent.get()).CancelWeaponPull(true);
  }
  wasHidingWeapon_ = hideWeapon;
}

void FPSRigidBodyWalker::drowningStep() {
  if (!holdingBreath) return;
  const double t = now();
  // drowning goes up after two thirds of the breath: with 15 seconds, at 10. The harm starts only
  // when nextDrownDamage_ is reached at 15, and repeats every kDrownInterval.
  if (t - breathStart_ > holdBreathDuration / 1.5f) drowning = true;
  FPSPlayer* p = FPSPlayerComponent.get();
  if (t >= nextDrownDamage_) {
    nextDrownDamage_ = t + kDrownInterval;
    if (p && !p->invulnerable) p->ApplyDamage(drownDamage, nullptr, false);
  }
}

void FPSRigidBodyWalker::friction() {
  engine::CapsuleCollider* cap = capsule_.get();
  if (!lowerMoveFriction || !cap) return;
  // Standing still uses the higher friction of the two surfaces so the body does not slide; moving
  // uses the lower so it does not stick to walls and floors.
  const float f = moving ? 0.01f : 1.f;
  const auto mode = moving ? engine::MaterialCombine::Minimum : engine::MaterialCombine::Maximum;
  // The material is handed to the physics only when it differs, not in every frame.
  if (cap->friction == f && cap->frictionCombine == mode) return;
  cap->friction = f;
  cap->frictionCombine = mode;
  // Without a physics handle yet, the new values stay in the collider's fields only.
  if (engine::PhysicsCollider* h = cap->handle())
    h->setMaterial(engine::PhysicMaterial{f, cap->bounciness, mode, cap->bounceCombine});
}

void FPSRigidBodyWalker::playAtCamera(const engine::AssetRef& clip) const {
  if (clip.empty()) return;
  auto* audio = world().service<engine::AudioLayer>();
  if (!audio) return;
  const GameObject* cam = mainCamObj.get();
  // Without a main camera the sound comes from the eyes.
  audio->playClipAtPoint(clip, cam ? cam->transform().position() : eyePosition(), 1);
}

// --- Registration ------------------------------------------------------------------------------------

void FPSRigidBodyWalker::reflect(engine::TypeBuilder<FPSRigidBodyWalker>& t) {
  using W = FPSRigidBodyWalker;
  // Each string is the name a field is reached by, so renaming a member must not change it by
  // accident. onStart overwrites several of these, among them sprintDelay, moveSpeedMult,
  // playerHeightMod, speed and capsuleCheckRadius, and rescales jumpSpeed. Timers and other
  // members ending in an underscore are not registered.
  t.field("walkSpeed", &W::walkSpeed)
      .field("sprintSpeed", &W::sprintSpeed)
      .field("swimSpeed", &W::swimSpeed)
      .field("jumpSpeed", &W::jumpSpeed)
      .field("climbSpeed", &W::climbSpeed)
      .field("moveSpeedMult", &W::moveSpeedMult)
      .field("InputLerpSpeed", &W::InputLerpSpeed)
      .field("diagonalStrafeAmt", &W::diagonalStrafeAmt)
      .field("backwardSpeedPercentage", &W::backwardSpeedPercentage)
      .field("crouchSpeedPercentage", &W::crouchSpeedPercentage)
      .field("proneSpeedPercentage", &W::proneSpeedPercentage)
      .field("strafeSpeedPercentage", &W::strafeSpeedPercentage)
      .field("zoomSpeedPercentage", &W::zoomSpeedPercentage)
      .field("allowSprinting", &W::allowSprinting)
      .field("limitedSprint", &W::limitedSprint)
      .field("sprintRegenWait", &W::sprintRegenWait)
      .field("forwardSprintOnly", &W::forwardSprintOnly)
      .field("catchBreathSound", &W::catchBreathSound)
      .field("sprintMode", &W::sprintMode)
      .field("sprintDelay", &W::sprintDelay)
      .field("staminaForSprint", &W::staminaForSprint)
      .field("sprintRegenTime", &W::sprintRegenTime)
      .field("sprintReload", &W::sprintReload)
      .field("jumpCancelsSprint", &W::jumpCancelsSprint)
      .field("allowJumping", &W::allowJumping)
      .field("allowCrouch", &W::allowCrouch)
      .field("allowProne", &W::allowProne)
      .field("allowLeaning", &W::allowLeaning)
      .field("antiBunnyHopFactor", &W::antiBunnyHopFactor)
      .field("crouchDelay", &W::crouchDelay)
      .field("proneDelay", &W::proneDelay)
      .field("slopeLimit", &W::slopeLimit)
      .field("maxStepHeight", &W::maxStepHeight)
      .field("stepHeight", &W::stepHeight)
      .field("stepDelay", &W::stepDelay)
      .field("maxVelocityChange", &W::maxVelocityChange)
      .field("verticalSpeedLimit", &W::verticalSpeedLimit)
      .field("fallDamageThreshold", &W::fallDamageThreshold)
      .field("fallDamageMultiplier", &W::fallDamageMultiplier)
      .field("holdBreathDuration", &W::holdBreathDuration)
      .field("drownDamage", &W::drownDamage)
      .field("verticalSpeedAmt", &W::verticalSpeedAmt)
      .field("lowerGunForClimb", &W::lowerGunForClimb)
      .field("lowerGunForSwim", &W::lowerGunForSwim)
      .field("lowerGunForHold", &W::lowerGunForHold)
      .field("lowerMoveFriction", &W::lowerMoveFriction)
      .field("standingCapsuleheight", &W::standingCapsuleheight)
      .field("crouchingCapsuleHeight", &W::crouchingCapsuleHeight)
      .field("standingCamHeight", &W::standingCamHeight)
      .field("crouchingCamHeight", &W::crouchingCamHeight)
      .field("proneCamHeight", &W::proneCamHeight)
      .field("eyeHeight", &W::eyeHeight)
      .field("cameraSmoothing", &W::cameraSmoothing)
      .field("stepCameraSmoothing", &W::stepCameraSmoothing)
      .field("clipMask", &W::clipMask)
      .field("FPSPlayerComponent", &W::FPSPlayerComponent)
      .field("inputComponent", &W::inputComponent)
      .field("PlayerWeaponsComponent", &W::PlayerWeaponsComponent)
      .field("IronsightsComponent", &W::IronsightsComponent)
      .field("FootstepsComponent", &W::FootstepsComponent)
      .field("MouseLookComponent", &W::MouseLookComponent)
      .field("CameraControlComponent", &W::CameraControlComponent)
      .field("mainCamObj", &W::mainCamObj)
      .field("cameraAnim", &W::cameraAnim)
      .field("weaponObj", &W::weaponObj)
      .field("jumpfx", &W::jumpfx)
      .field("catchBreath", &W::catchBreath)
      .field("gasp", &W::gasp)
      .field("grounded", &W::grounded)
      .field("moving", &W::moving)
      .field("sprintActive", &W::sprintActive)
      .field("canRun", &W::canRun)
      .field("cancelSprint", &W::cancelSprint)
      .field("crouched", &W::crouched)
      .field("prone", &W::prone)
      .field("proneMove", &W::proneMove)
      .field("jumping", &W::jumping)
      .field("inWater", &W::inWater)
      .field("swimming", &W::swimming)
      .field("holdingBreath", &W::holdingBreath)
      .field("drowning", &W::drowning)
      .field("climbing", &W::climbing)
      .field("hideWeapon", &W::hideWeapon)
      .field("holdingObject", &W::holdingObject)
      .field("zoomSpeed", &W::zoomSpeed)
      .field("inputX", &W::inputX)
      .field("inputY", &W::inputY)
      .field("inputXSmoothed", &W::inputXSmoothed)
      .field("inputYSmoothed", &W::inputYSmoothed)
      .field("playerHeightMod", &W::playerHeightMod)
      .field("speed", &W::speed)
      .field("capsuleCheckRadius", &W::capsuleCheckRadius)
      .field("staminaForSprintAmt", &W::staminaForSprintAmt)
      .field("staminaDepleted", &W::staminaDepleted)
      .field("fallStartLevel", &W::fallStartLevel)
      .field("fallingDistance", &W::fallingDistance)
      .field("midPos", &W::midPos)
      .field("rayTooSteep", &W::rayTooSteep)
      .field("capsuleTooSteep", &W::capsuleTooSteep)
      .field("groundTag", &W::groundTag);
}
