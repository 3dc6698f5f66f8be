/*
 * Runs the player's health, hit feedback, slow motion, sights and use key. onStart fills the
 * references that the scene left empty; onUpdate then goes through its steps in a fixed order,
 * each reading what it needs from the walker, the input, the camera and the weapon in hand. Harm
 * enters through ApplyDamage, which weighs a block, takes the points, gives the feedback and sends
 * Die. Buttons arrive as held states, and the prev fields turn them into single presses. Several
 * steps share zoomed, blockState and bulletTimeActive, so a change to one of these reaches beyond
 * its own method.
 */
#include "player/FPSPlayer.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneComponents.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameController.h"
#include "player/AccessSettings.h"
#include "player/CameraControl.h"
#include "player/DamageArcs.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/InputControl.h"
#include "player/LevelLoadFade.h"
#include "player/PainFade.h"
#include "player/PlayerWeapons.h"
#include "player/ReflectedAccess.h"
#include "player/ScopeView.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponBehavior.h"

using engine::GameObject;

namespace {

constexpr float kHitMarkerTime = 0.3f;
constexpr float kHitMarkerAlpha = 0.7f;
constexpr float kPainFadeLength = 0.75f;
// Seconds the crosshair stays hidden after the sights come down; zoomState counts them from the
// last zoomed frame.
constexpr float kCrosshairReturn = 0.2f;
// An attacker this close (a bullet that struck) says little about the side the harm came from.
constexpr float kNearAttacker = 1.0f;
constexpr int kCharactersLayer = 13;
constexpr float kAutoFireRange = 1000;
// The crosshair follows what the weapon points at this far, or a point this far when nothing.
constexpr float kCrosshairRay = 100;
constexpr float kCrosshairFar = 200;

// Whether any component of the object answers to the operation.
bool handles(const GameObject& o, std::string_view operation) {
  // Looks at the object's own components only, not at its parents or children. A component without
  // type information is passed over.
  for (auto& c : o.components())
    if (c->type() && c->type()->findMethod(operation)) return true;
  return false;
}

// The health labels' numbers round half to even (99.5 shows 100, 98.5 shows 98).
std::string roundedHealth(float hp) {
  // nearbyint follows the current rounding mode, so the mode is set for this one call and then put
  // back; left changed, it would alter other floating-point work on the thread.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(static_cast<double>(hp));
  std::fesetround(saved);
  return std::to_string(static_cast<long long>(r));
}

}  // namespace

double FPSPlayer::now() const { return world().time().time(); }

InputControl* FPSPlayer::input() const { return InputComponent.get(); }

GameObject* FPSPlayer::camera() const {
  // Null while the camera control or its camera is missing, so each caller has to check before
  // using it.
  const CameraControl* cam = CameraControlComponent.get();
  return cam ? cam->mainCamObj.get() : nullptr;
}

HeldWeapon FPSPlayer::currentWeapon() const { return heldWeapon(PlayerWeaponsComponent.get()); }

void FPSPlayer::play(engine::AudioSource* source, const engine::AssetRef& clip) const {
  if (source && !clip.empty()) source->PlayOneShot(clip, 1);
}

// --- Start -----------------------------------------------------------------------------------------

void FPSPlayer::onStart() {
  // References already set in the scene win; a search is made only for the empty ones. Walker,
  // sights and input are looked for on this object, while weapons, camera control and mouse look
  // may be anywhere in the world.
  GameObject& o = gameObject();
  if (!FPSWalkerComponent) FPSWalkerComponent = o.getComponent<FPSRigidBodyWalker>();
  if (!IronsightsComponent) IronsightsComponent = o.getComponent<Ironsights>();
  if (!InputComponent) InputComponent = o.getComponent<InputControl>();
  if (!PlayerWeaponsComponent) PlayerWeaponsComponent = o.world().findObjectOfType<PlayerWeapons>();
  if (!CameraControlComponent) CameraControlComponent = o.world().findObjectOfType<CameraControl>();
  if (!MouseLookComponent) MouseLookComponent = o.world().findObjectOfType<SmoothMouseLook>();
  if (GameObject* flash = painFadeObj.get()) {
    if (!PainFadeComponent) PainFadeComponent = flash->getComponent<PainFade>();
    flash->setActive(false);
  }
  // The order of the audio sources on the object matters: the second becomes otherfx and the third
  // hitmarkfx, unless these were set by hand.
  const auto sources = o.getComponents<engine::AudioSource>();
  if (!otherfx && sources.size() > 1) otherfx = sources[1];
  if (!hitmarkfx && sources.size() > 2) hitmarkfx = sources[2];
  // The step in use may still be a slow-motion one from the scene before: take the real one.
  engine::Time& time = world().time();
  // Dividing by the scale undoes the slowing: a step of 0.004 left at scale 0.2 gives back 0.02.
  // At scale 0 there is nothing to divide by, and the step is taken as it is.
  initialFixedTime = time.timeScale() > 0 ? time.fixedDeltaTime() / time.timeScale() : time.fixedDeltaTime();
  nextHunger_ = nextThirst_ = now() + hungerInterval;
  refreshHealthLabels();
  const engine::KeyValueStore* store = world().service<engine::KeyValueStore>();
  // Both displays are shown only for the stored value 2; a missing store or key hides them.
  const bool waveCounter = store && store->getInt("Game Type", 0) == 2;
  for (GameObject* display : {waveUIObj.get(), warmupUIObj.get()})
    if (display) display->setActive(waveCounter);
}

void FPSPlayer::onDestroy() {
  // Slow motion must not outlive the player: the next scene starts with the real physics step.
  engine::Time& time = world().time();
  // The step is compared as well, because bulletTimeActive goes false at once while the scale, and
  // the step with it, is still climbing back.
  if (bulletTimeActive || time.fixedDeltaTime() != initialFixedTime) time.setFixedDeltaTime(initialFixedTime);
}

// --- Damage ----------------------------------------------------------------------------------------

bool FPSPlayer::blocks(HeldWeapon& weapon, const GameObject* attacker, bool isMeleeAttack) const {
  // A block needs a known attacker, so harm passed with a null one, as from a DamageZone, goes
  // through in full.
  if (!attacker || !weapon || !weapon.zoomIsBlock() || !(weapon.blockDefenseAmt() > 0) || !zoomed) return false;
  if (weapon.onlyBlockMelee() && !isMeleeAttack) return false;
  // A weapon that has just been used does not guard until its fireRate has passed since
  // shootStartTime.
  return weapon.shootStartTime() + weapon.fireRate() < now();
}

void FPSPlayer::blockEffects(const HeldWeapon& weapon) {
  if (!weapon.blockSound().empty())
    if (auto* source = weapon.behavior() ? weapon.behavior()->gameObject().getComponent<engine::AudioSource>() : nullptr)
      source->PlayOneShot(weapon.blockSound(), 1);
  GameObject* particles = blockParticlesObj.get();
  GameObject* cam = camera();
  if (!particles || !cam) return;
  // In third person the sparks start from the body, half a unit up; in first person they start
  // from the camera, moved forward by the distance it currently keeps as well.
  const CameraControl* control = CameraControlComponent.get();
  glm::vec3 at;
  if (control && control->thirdPersonActive)
    at = transform().position() + cam->transform().forward() * weapon.blockParticlesPos() + transform().up() * 0.5f;
  else
    at = cam->transform().position() +
         cam->transform().forward() *
             (weapon.blockParticlesPos() + (control ? control->zoomDistance + control->currentDistance : 0.f));
  particles->transform().setPosition(at);
  particles->setActive(true);
  // Each system gives off one second's worth of its particles at once: a rate of 30 makes a burst
  // of 30.
  for (engine::ParticleSystem* ps : particles->getComponentsInChildren<engine::ParticleSystem>())
    ps->Emit(static_cast<int>(std::lround(ps->emitter().settings().ratePerSecond)));
}

void FPSPlayer::ApplyDamage(float damage, engine::Ref<GameObject> attacker, bool isMeleeAttack) {
  // One NaN would stay in hitPoints for good, since every later sum and comparison with it fails,
  // so it is stopped here.
  if (!std::isfinite(damage)) {
    engine::logWarning("FPSPlayer on \"" + gameObject().name() + "\": damage that is not a number ignored");
    return;
  }
  // A dead player takes no more harm, and Die is not sent a second time. The number stays below
  // zero only when showHpUnderZero asks for it.
  if (isDead()) {
    if (!showHpUnderZero) hitPoints = 0;
    return;
  }
  // Harm never heals: healing goes through HealPlayer.
  damage = std::max(0.0f, damage);
  HeldWeapon weapon = currentWeapon();
  const GameObject* from = attacker.get();
  if (blocks(weapon, from, isMeleeAttack)) {
    // The direction to the attacker is brought to length 1, so that the dot product below is the
    // cosine of the angle. An attacker standing on the same spot leaves a zero vector and a
    // blockAngle of 0.
    glm::vec3 toAttacker = from->transform().position() - transform().position();
    const float len = glm::length(toAttacker);
    toAttacker = len > 1e-5f ? toAttacker / len : glm::vec3(0);
    // The body never turns; the player faces where the look faces.
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const glm::vec3 facing = walker ? walker->bodyFrame() * glm::vec3(0, 0, 1) : transform().forward();
    // A cosine, not degrees: a larger blockCoverage means a narrower guard. With 0.5 the block
    // covers attackers less than 60 degrees off the facing. With a blockDefenseAmt of 0.8, a hit
    // of 50 from there leaves 10.
    blockAngle = glm::dot(toAttacker, facing);
    if (blockAngle > weapon.blockCoverage()) {
      blockEffects(weapon);
      damage *= 1 - weapon.blockDefenseAmt();
      blockState = true;
    }
  }
  // Restarts the wait in regeneration, for a blocked hit too.
  timeLastDamaged = static_cast<float>(now());
  // An invulnerable player keeps the points but still gets the flash, the arc, the sound and the
  // jolt.
  if (!invulnerable) hitPoints -= damage;
  refreshHealthLabels();
  // blockState has to be settled before this point: it holds back the flash here, picks the sound
  // in painSound and fixes the strength in viewJolt.
  if (!blockState) painFlash();
  if (const GameObject* from = attacker.get()) pointToAttacker(*from);
  painSound(damage);
  viewJolt(damage, weapon);
  if (weapon && weapon.zoomIsBlock()) {
    if (weapon.hitCancelsBlock()) zoomed = false;
    else blockState = false;
  }
  // Comes last, so the labels and the feedback of the fatal hit are done before Die runs.
  if (isDead()) world().sendMessage(gameObject(), "Die");
}

void FPSPlayer::refreshHealthLabels() {
  const std::string text = roundedHealth(hitPoints);
  if (engine::ui::Label* shadow = healthTextShadow.get()) shadow->text = text;
  engine::ui::Label* label = healthText.get();
  if (!label) return;
  // The colour the label came with is its normal one.
  if (colouredLabel_.get() != label) {
    // The normal colour is read once per label. Read on each call, it would pick up the red or
    // yellow set below, and the label would never return to its own colour.
    colouredLabel_ = label;
    healthTextColor_ = label->color;
  }
  label->text = text;
  // The limits are checked against the exact points, not the rounded text: 25.4 reads 25 and is
  // yellow, while 25 itself is red.
  if (hitPoints <= 25) label->color = {1, 0, 0, healthTextColor_.a};
  else if (hitPoints <= 40) label->color = {1, 1, 0, healthTextColor_.a};
  else label->color = healthTextColor_;
}

void FPSPlayer::painFlash() {
  painFadeColor = PainColor;
  // Up to 0.1 of random opacity makes repeated hits look different. The accessibility scale is
  // applied after the clamp, so it also dims a flash that had reached full opacity.
  painFadeColor.a = std::clamp(PainColor.a + world().random().value() * 0.1f, 0.0f, 1.0f) *
                    accessibility::flashScale(world().service<engine::KeyValueStore>());
  GameObject* flash = painFadeObj.get();
  if (!flash) return;
  // The object is switched on before the routine starts. Stopping the earlier fade first keeps two
  // of them from driving the same flash when hits come quickly.
  flash->setActive(true);
  if (PainFade* fade = PainFadeComponent.get()) {
    fade->stopAllRoutines();
    fade->startRoutine(fade->FadeIn(painFadeColor, kPainFadeLength));
  }
}

void FPSPlayer::pointToAttacker(const GameObject& attacker) {
  DamageArcs* arcs = damageArcs.get();
  if (!arcs) return;
  glm::vec3 from = attacker.transform().position();
  // A bullet that reached the player came from where it was flying from.
  const glm::vec3 gap = from - transform().position();
  // Only the distance over the ground counts, so a bullet at head height is still near. Its source
  // is then moved 4 m back along its flight: a bullet flying north puts the arc to the south. One
  // that is almost still keeps its own position.
  if (glm::length(glm::vec2(gap.x, gap.z)) < kNearAttacker)
    if (const auto* body = attacker.getComponent<engine::Rigidbody>()) {
      const glm::vec3 v = body->velocity();
      if (glm::length(v) > 1e-3f) from -= glm::normalize(v) * kNearAttacker * 4.f;
    }
  arcs->showHit(from);
}

void FPSPlayer::painSound(float damage) {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const double t = now();
  bool played = false;
  // Held breath has its own clip and shuts out the normal ones, even when painDrown is empty.
  if (walker && walker->holdingBreath) {
    if (t > gotHitTimer && !painDrown.empty()) {
      play(otherfx.get(), painDrown);
      played = true;
    }
  } else if (!blockState && t > gotHitTimer && !painBig.empty() && !painLittle.empty()) {
    // hitPoints has already been lowered here, so a hit of 10 that takes the player from 45 to 35
    // plays painBig. Both clips must be set for either to play.
    play(otherfx.get(), damage > 30 || hitPoints < 40 ? painBig : painLittle);
    played = true;
  }
  // Leaves at least half a second between pain sounds. The timer moves only when a clip was
  // chosen, so a silent hit does not hold up the next sound.
  if (played) gotHitTimer = static_cast<float>(t + world().random().range(0.5f, 0.75f));
}

void FPSPlayer::viewJolt(float damage, const HeldWeapon& weapon) {
  GameObject* cam = camera();
  const CameraControl* control = CameraControlComponent.get();
  if (!cam || (control && control->thirdPersonActive)) return;
  auto kick = [this] {
    // Small kicks are pushed out to 50 so that a hit can be felt: 30 becomes 50 and -10 becomes
    // -50. A 0 stays 0 and leaves that axis alone.
    int v = world().random().range(-100, 101);
    if (v > 0 && v < 50) v = 50;
    if (v < 0 && v > -50) v = -50;
    return static_cast<float>(v);
  };
  const float pitchKick = kick(), yawKick = kick();
  // This is a share of the turn, not an angle. With painScreenKickAmt at 50, a hit of 25 gives 25
  // / 500 = 0.05, and a third of that through the sights.
  float amount = damage / (painScreenKickAmt * 10);
  if (zoomed && !(weapon && weapon.zoomIsBlock())) amount /= 3;
  // A blocked hit gives the same small jolt whatever its damage.
  if (blockState) amount = 0.025f;
  // At the cap of 0.15, a kick of 100 degrees on one axis turns the view by about 15. The player's
  // motion setting is applied last and scales blocked hits too.
  amount = std::clamp(amount, 0.0f, 0.15f) * accessibility::motionScale(world().service<engine::KeyValueStore>());
  const glm::quat current = cam->transform().localRotation();
  const glm::vec3 e = engine::quatToEuler(current);
  const glm::quat target = engine::eulerToQuat({e.x - pitchKick, e.y - yawKick, e.z});
  cam->transform().setLocalRotation(glm::normalize(glm::slerp(current, target, amount)));
}

void FPSPlayer::Die() {
  // Clearing the flag lets bulletTime bring the scale back to 1 step by step over the next frames.
  bulletTimeActive = false;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  play(otherfx.get(), walker && walker->drowning ? dieDrown : die);
  if (walker) {
    // The last movement input would otherwise stay in the walker and could carry the body on.
    walker->inputX = walker->inputY = 0;
    walker->cancelSprint = true;
  }
  if (LevelLoadFade* fade = levelLoadFadeComponent.get()) fade->stopAllRoutines();
  if (GameController* gc = GameController::instance.get()) gc->setGameOver();
}

void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
  if (isDead() || !std::isfinite(healAmt)) return;
  // With a maximum of 100, healing 10 at 95 stops at 100. A negative amount from hunger or thirst
  // is added straight to the points, without flash, sound or jolt and without restarting the
  // regeneration wait; any other negative amount goes through ApplyDamage.
  if (hitPoints + healAmt > maximumHitPoints) hitPoints = maximumHitPoints;
  else if (healAmt >= 0 || isHungryThirsty) hitPoints += healAmt;
  else ApplyDamage(-healAmt, nullptr, false);
  refreshHealthLabels();
}

void FPSPlayer::UpdateHitTime() {
  hitTime = static_cast<float>(now());
  // Cleared so that hitMarkerStep shows and sounds the marker again, even when the one from the
  // hit before is still up.
  hitMarkerState = false;
}

// --- Bullet time --------------------------------------------------------------------------------------

engine::Routine FPSPlayer::ActivateBulletTime(float duration) {
  // A second call while slow motion is on ends at once: it neither extends the running time nor
  // adds to it.
  if (bulletTimeActive) co_return;
  bulletTimeActive = true;
  // The routine only moves the flag and looks at the clock every 0.1 s; the scale itself is driven
  // by bulletTime.
  const double start = now();
  while (now() - start < duration) co_await engine::wait(0.1);
  bulletTimeActive = false;
}

void FPSPlayer::StartBulletTime(float duration) { startRoutine(ActivateBulletTime(duration)); }

void FPSPlayer::bulletTime() {
  engine::Time& time = world().time();
  // The pause and the end screens own the scale while they are up; slow motion waits for them.
  if (!allowBulletTime || time.paused()) return;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  InputControl* in = input();
  const bool press = in && in->bulletTimePress;
  // Acts on the frame the key goes down, so holding it does not switch back and forth. The
  // walker's multiplier is kept at 1 or more, so slow motion never makes the player slower than
  // his normal speed.
  if (press && !prevBulletTimePress_) {
    bulletTimeActive = !bulletTimeActive;
    if (walker) walker->moveSpeedMult = bulletTimeActive ? std::max(1.0f, sloMoMoveSpeed) : 1.f;
  }
  prevBulletTimePress_ = press;
  for (engine::AudioSource* s : {otherfx.get(), hitmarkfx.get()})
    if (s && s->pitch != time.timeScale()) {
      // The new pitch is handed over with apply, and only when it differs from the scale.
      s->pitch = time.timeScale();
      s->apply();
    }
  // The physics step shrinks with the scale, so motion stays smooth: 0.02 at scale 0.2 becomes
  // 0.004. It uses the scale from before this frame's change and is left alone during a restart.
  if (time.timeScale() > 0 && !restarting) time.setFixedDeltaTime(initialFixedTime * time.timeScale());
  const float step = 3 * time.deltaTime();
  if (bulletTimeActive) {
    if (!prevBulletTimeActive_) play(otherfx.get(), enterBulletTimeFx);
    const float s = time.timeScale();
    // Moves by one step and lands exactly on the target once it is within reach, so the scale
    // cannot swing around it. With a deltaTime of 0.016 the step is 0.048, and 1 goes to 0.952
    // first.
    time.setTimeScale(std::abs(s - bulletTimeSpeed) <= step ? bulletTimeSpeed : s + std::copysign(step, bulletTimeSpeed - s));
  } else {
    // Runs once on the way out, whether the key, the timed routine or Die cleared the flag, so the
    // walker gets its normal speed back in each case.
    if (prevBulletTimeActive_) {
      play(otherfx.get(), exitBulletTimeFx);
      if (walker) walker->moveSpeedMult = 1;
    }
    const float s = time.timeScale();
    // Close to 1 the scale jumps the rest of the way, so 0.96 becomes 1 at once. Farther off it
    // climbs by the step, as from 0.5 to 0.548.
    if (std::abs(std::abs(s) - 1) <= 0.05f) {
      if (s != 1) time.setTimeScale(1);
    } else {
      time.setTimeScale(std::abs(s - 1) <= step ? 1.f : s + std::copysign(step, 1 - s));
    }
  }
  // Stored at the end, so that both branches can tell the first frame of a change.
  prevBulletTimeActive_ = bulletTimeActive;
}

// --- The frame ------------------------------------------------------------------------------------------

void FPSPlayer::onUpdate() {
  automaticFire();
  if (regenerateHealth) regeneration();
  hungerAndThirst();
  hitMarkerStep();
  placeCrosshair();
  bulletTime();
  zoomState();
  useRay();
  pauseInputs();
}

void FPSPlayer::automaticFire() {
  InputControl* in = input();
  if (!in) return;
  // With manual fire chosen, the method leaves before it writes fireHold, and the trigger belongs
  // to the player's own button.
  const engine::KeyValueStore* store = world().service<engine::KeyValueStore>();
  // A missing key means automatic fire.
  if (store && store->getString("isManualShoot") == "YES") return;
  const CameraControl* control = CameraControlComponent.get();
  GameObject* cam = camera();
  auto* physics = world().service<engine::PhysicsLayer>();
  // Stays false without a camera or physics and in third person. fireHold is still written at the
  // end, so the trigger is let go in those cases too.
  bool enemy = false;
  const HeldWeapon weapon = currentWeapon();
  if (cam && physics && !(control && control->thirdPersonActive)) {
    const glm::vec3 dir = weapon.weaponLookDirection(cam->transform().forward());
    // The ray stops at the first thing in bulletMask, so an enemy behind a wall does not set off
    // the gun.
    if (auto hit = physics->raycast(cam->transform().position(), dir, kAutoFireRange, bulletMask,
                                    engine::TriggerInteraction::Ignore)) {
      const GameObject* target = hit->gameObject();
      if (target && target->layer() == kCharactersLayer)
        if (const engine::Component* part = reflected::component(*target, "LocationDamage")) {
          // A body part belongs to a friend when it says so, or when its character does.
          bool friendly = reflected::get<bool>(part, "isFriendly", false);
          if (auto* ai = dynamic_cast<engine::Component*>(reflected::follow(part, "AIComponent")))
            if (const engine::Component* character = reflected::component(ai->gameObject(), "CharacterDamage"))
              friendly = friendly || reflected::get<bool>(character, "isFriendlyWolf", false);
          enemy = !friendly;
        }
    }
  }
  // The pistols fire once per press: the trigger is let go for a frame after each shot, or
  // automatic fire would give one shot per enemy and then hold the trigger down on him.
  in->fireHold = enemy && !weapon.waitsForRelease();
}

void FPSPlayer::regeneration() {
  // The last portion is cut to what is missing: at 99.9 of 100, a portion of 0.32 heals only 0.1.
  // The wait counts from timeLastDamaged, which ApplyDamage sets anew with each hit.
  if (hitPoints < maxRegenHealth && now() - timeLastDamaged > healthRegenDelay)
    HealPlayer(std::min(healthRegenRate * world().time().deltaTime(), maxRegenHealth - hitPoints), false);
}

void FPSPlayer::hungerAndThirst() {
  const double t = now();
  // One rule serves both needs; points and the two timers come in by reference, so each need keeps
  // its own. A need that is switched off hides its display and its points stand still.
  auto model = [&](bool on, engine::Ref<GameObject>& ui, float& points, float max, float interval, double& nextRise,
                   float dmgInterval, float dmgAmt, double& nextDamage) {
    if (GameObject* o = ui.get(); o && o->activeSelf() != on) o->setActive(on);
    if (!on) return;
    // The next rise is counted from now and not from the time it was due, so a long frame adds one
    // point and does not catch up on several.
    if (t >= nextRise) {
      nextRise = t + interval;
      points = std::min(max, points + 1);
    }
    // Full points do not hurt only once: the amount is applied again after each dmgInterval until
    // the points fall or the player dies.
    if (points >= max && !isDead() && t >= nextDamage) {
      nextDamage = t + dmgInterval;
      HealPlayer(dmgAmt, true);
    }
  };
  model(usePlayerHunger, hungerUIObj, hungerPoints, maxHungerPoints, hungerInterval, nextHunger_, starveInterval,
        starveDmgAmt, nextStarve_);
  model(usePlayerThirst, thirstUIObj, thirstPoints, maxThirstPoints, thirstInterval, nextThirst_, thirstDmgInterval,
        thirstDmgAmt, nextThirstDmg_);
}

void FPSPlayer::hitMarkerStep() {
  const double t = now();
  GameObject* marker = hitMarkerObj.get();
  if (t < hitTime + kHitMarkerTime) {
    const HeldWeapon weapon = currentWeapon();
    // During a melee swing the marker waits. It still appears if the swing ends within 0.3 s of
    // the hit; after that the window has closed and it is left out.
    if (!hitMarkerState && weapon.meleeSwingDelay() == 0 && !weapon.meleeActive()) {
      if (marker) showHitMarker(*marker);
      play(hitmarkfx.get(), hitMarker);
      hitMarkerState = true;
    }
  } else {
    hitMarkerState = false;
    if (marker && marker->activeSelf()) marker->setActive(false);
  }
}

void FPSPlayer::showHitMarker(GameObject& marker) {
  // White for a hit, red for a kill; a head shot adds its ring. The ring is shown first so that
  // it takes the colour too.
  static constexpr engine::Color kHitColour{1, 1, 1, kHitMarkerAlpha};
  marker.setActive(true);
  if (GameObject* ring = marker.findChild("Head")) ring->setActive((hitMarkerKind & kHitHead) != 0);
  // The kind is a set of bits, so a killing head shot gets both the ring and killMarkerColor.
  const engine::Color colour = (hitMarkerKind & kHitKill) ? killMarkerColor : kHitColour;
  for (auto* image : marker.getComponentsInChildren<engine::ui::Image>()) image->color = colour;
}

void FPSPlayer::placeCrosshair() {
  glm::vec2 offset(0.0f);
  GameObject* cam = camera();
  const engine::CameraComponent* view = cam ? cam->getComponent<engine::CameraComponent>() : nullptr;
  const HeldWeapon weapon = currentWeapon();
  const bool deadZone = MouseLookComponent && MouseLookComponent->dzAiming;
  auto* physics = world().service<engine::PhysicsLayer>();
  // Without one of the two options, or with no weapon armed, the offset stays zero and the
  // crosshair sits in the centre.
  if (view && physics && (deadZone || raycastCrosshair) && weapon.armed()) {
    const glm::vec3 from = cam->transform().position();
    const glm::vec3 dir = weapon.weaponLookDirection(cam->transform().forward());
    const auto hit = physics->raycast(from, dir, kCrosshairRay, rayMask, engine::TriggerInteraction::Ignore);
    const glm::vec3 point = hit ? hit->point : from + dir * kCrosshairFar;
    const engine::Input* in = world().system<engine::Input>();
    const glm::vec2 canvas = in ? in->screen().canvasSize() : glm::vec2(1280, 720);
    // The viewport runs from 0 to 1 with its middle at 0.5: on a 1280 by 720 canvas, a point at
    // (0.55, 0.5) gives an offset of (64, 0). A point behind the camera has no usable place on the
    // screen and is passed over.
    const glm::vec3 vp = view->camera().worldToViewportPoint(point, canvas.x / std::max(1.0f, canvas.y));
    if (vp.z > 0) offset = (glm::vec2(vp) - glm::vec2(0.5f)) * canvas;
  }
  for (GameObject* o : {crosshairObj.get(), hitMarkerObj.get()})
    if (auto* rect = o ? o->getComponent<engine::ui::RectTransform>() : nullptr) rect->setAnchoredPosition(offset);
}

void FPSPlayer::zoomState() {
  const Ironsights* sights = IronsightsComponent.get();
  const ZoomMode mode = sights ? sights->zoomMode : ZoomMode::both;
  // A release lowers the sights only when the press lasted longer than this. At 0 that is
  // practically any release, at 999 practically none; at 0.4 a short tap leaves them up while a
  // longer hold lowers them on release.
  zoomDelay = mode == ZoomMode::hold ? 0.f : mode == ZoomMode::toggle ? 999.f : 0.4f;
  InputControl* in = input();
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const HeldWeapon weapon = currentWeapon();
  const double t = now();
  const bool hold = in && in->zoomHold;
  const bool crawling = walker && walker->prone && walker->moving;
  // A press turns the sights over, so a second press takes them down as well. The conditions stand
  // in the way of lowering them too, not just of raising them.
  if (hold && !prevZoomHold_) {
    const bool reloading = sights && sights->reloading;
    if (weapon.canZoom() && !blockState && !reloading && !crawling && !(walker && walker->hideWeapon)) {
      zoomed = !zoomed;
      zoomPressTime_ = t;
    }
  } else if (!hold && prevZoomHold_) {
    // The limit shrinks with slow motion: at scale 0.25, 0.4 becomes 0.1.
    if (t - zoomPressTime_ > zoomDelay * world().time().timeScale()) zoomed = false;
  }
  if (crawling) zoomed = false;
  // The zoom button and key latch the input; when the sights are refused or taken down (a
  // switch, a run, a reload, a crawl) the latch lets go too, so the next press aims again and
  // the button never reads on while the sights are down.
  if (in && hold && !zoomed) in->zoomHold = false;
  // Read back from the input after the latch may have been dropped. Kept from before, it would
  // make the next frame see a release, and a fresh press right then would be missed.
  prevZoomHold_ = in && in->zoomHold;
  if (walker) walker->zoomSpeed = zoomed;

  if (GameObject* cross = crosshairObj.get()) {
    // Moves along while the sights are up, so the wait for the crosshair starts when they come
    // down.
    if (zoomed) zoomEndTime_ = t;
    // A scope brings its own reticle.
    const bool show = zoomed ? weapon.showZoomedCrosshair() && !seenThroughScope(weapon)
                             : t - zoomEndTime_ >= kCrosshairReturn;
    if (cross->activeSelf() != show) cross->setActive(show);
  }
}

void FPSPlayer::useRay() {
  GameObject* cam = camera();
  auto* physics = world().service<engine::PhysicsLayer>();
  InputControl* in = input();
  const bool press = in && in->usePress;
  const bool pressed = press && !prevUsePress_;
  // Stored before the early return, so a key held while there is no camera does not count as a new
  // press later.
  prevUsePress_ = press;
  if (!cam || !physics) return;
  int type = 0;
  // Looks along the camera and not along the weapon, so weapon sway does not shift what the player
  // can reach.
  auto hit = physics->raycast(cam->transform().position(), cam->transform().forward(), reachDistance, pickupMask,
                              engine::TriggerInteraction::Ignore);
  GameObject* target = hit ? hit->gameObject() : nullptr;
  // An object that answers to both operations is picked up and not activated. The reticle changes
  // on sight; the message goes out only on a new press.
  if (target && handles(*target, "PickUpItem")) {
    type = 1;
    if (pressed) world().sendMessage(*target, "PickUpItem");
  } else if (target && handles(*target, "ActivateObject")) {
    type = 1;
    if (pressed) world().sendMessage(*target, "ActivateObject");
  }
  if (type != reticleType) UpdateReticle(type);
}

void FPSPlayer::UpdateReticle(int type) {
  // The order of this array is the meaning of type: 0 aiming, 1 pick up, 2 swap, 3 no pick up.
  const engine::AssetRef* sprites[] = {&aimingReticle, &pickupReticle, &swapReticle, &noPickupReticle};
  if (type < 0 || type > 3) {
    engine::logWarning("FPSPlayer.UpdateReticle: no reticle " + std::to_string(type) + " (0..3); ignored");
    return;
  }
  // Recorded even when the crosshair or the sprite is missing, so useRay does not ask again each
  // frame. An empty sprite leaves the old picture in place.
  reticleType = type;
  if (GameObject* cross = crosshairObj.get())
    if (auto* image = cross->getComponent<engine::ui::Image>(); image && !sprites[type]->empty())
      image->setSprite(*sprites[type]);
}

void FPSPlayer::pauseInputs() {
  InputControl* in = input();
  // The two buttons count as one, so pressing the second while the first is down does nothing.
  // This step has to run during the pause too, because the same press ends it.
  const bool press = in && (in->pausePress || in->menuPress);
  if (press && !prevPausePress_) {
    engine::Time& time = world().time();
    if (time.paused()) time.resume();
    else time.pause();
  }
  prevPausePress_ = press;
}

// --- Registration ------------------------------------------------------------------------------------------

void FPSPlayer::reflect(engine::TypeBuilder<FPSPlayer>& t) {
  using P = FPSPlayer;
  // The names are used as strings elsewhere: ApplyDamage sends "Die", for one. Renaming a method
  // here means changing its senders as well.
  t.field("hitPoints", &P::hitPoints)
      .field("maximumHitPoints", &P::maximumHitPoints)
      .field("invulnerable", &P::invulnerable)
      .field("showHpUnderZero", &P::showHpUnderZero)
      .field("regenerateHealth", &P::regenerateHealth)
      .field("maxRegenHealth", &P::maxRegenHealth)
      .field("healthRegenDelay", &P::healthRegenDelay)
      .field("healthRegenRate", &P::healthRegenRate)
      .field("timeLastDamaged", &P::timeLastDamaged)
      .field("gotHitTimer", &P::gotHitTimer)
      .field("PainColor", &P::PainColor)
      .field("painFadeColor", &P::painFadeColor)
      .field("painScreenKickAmt", &P::painScreenKickAmt)
      .field("blockState", &P::blockState)
      .field("blockAngle", &P::blockAngle)
      .field("healthText", &P::healthText)
      .field("healthTextShadow", &P::healthTextShadow)
      .field("usePlayerHunger", &P::usePlayerHunger)
      .field("usePlayerThirst", &P::usePlayerThirst)
      .field("hungerPoints", &P::hungerPoints)
      .field("maxHungerPoints", &P::maxHungerPoints)
      .field("hungerInterval", &P::hungerInterval)
      .field("starveInterval", &P::starveInterval)
      .field("starveDmgAmt", &P::starveDmgAmt)
      .field("thirstPoints", &P::thirstPoints)
      .field("maxThirstPoints", &P::maxThirstPoints)
      .field("thirstInterval", &P::thirstInterval)
      .field("thirstDmgInterval", &P::thirstDmgInterval)
      .field("thirstDmgAmt", &P::thirstDmgAmt)
      .field("hungerUIObj", &P::hungerUIObj)
      .field("thirstUIObj", &P::thirstUIObj)
      .field("waveUIObj", &P::waveUIObj)
      .field("warmupUIObj", &P::warmupUIObj)
      .field("hitTime", &P::hitTime)
      .field("hitMarkerState", &P::hitMarkerState)
      .field("hitMarkerKind", &P::hitMarkerKind)
      .field("hitMarkerObj", &P::hitMarkerObj)
      .field("killMarkerColor", &P::killMarkerColor)
      .field("crosshairObj", &P::crosshairObj)
      .field("raycastCrosshair", &P::raycastCrosshair)
      .field("rayMask", &P::rayMask)
      .field("reachDistance", &P::reachDistance)
      .field("pickupMask", &P::pickupMask)
      .field("aimingReticle", &P::aimingReticle)
      .field("pickupReticle", &P::pickupReticle)
      .field("swapReticle", &P::swapReticle)
      .field("noPickupReticle", &P::noPickupReticle)
      .field("reticleType", &P::reticleType)
      .field("bulletMask", &P::bulletMask)
      .field("allowBulletTime", &P::allowBulletTime)
      .field("bulletTimeActive", &P::bulletTimeActive)
      .field("bulletTimeSpeed", &P::bulletTimeSpeed)
      .field("sloMoMoveSpeed", &P::sloMoMoveSpeed)
      .field("initialFixedTime", &P::initialFixedTime)
      .field("zoomed", &P::zoomed)
      .field("zoomDelay", &P::zoomDelay)
      .field("restarting", &P::restarting)
      .field("painLittle", &P::painLittle)
      .field("painBig", &P::painBig)
      .field("painDrown", &P::painDrown)
      .field("die", &P::die)
      .field("dieDrown", &P::dieDrown)
      .field("enterBulletTimeFx", &P::enterBulletTimeFx)
      .field("exitBulletTimeFx", &P::exitBulletTimeFx)
      .field("hitMarker", &P::hitMarker)
      .field("FPSWalkerComponent", &P::FPSWalkerComponent)
      .field("PlayerWeaponsComponent", &P::PlayerWeaponsComponent)
      .field("IronsightsComponent", &P::IronsightsComponent)
      .field("CameraControlComponent", &P::CameraControlComponent)
      .field("MouseLookComponent", &P::MouseLookComponent)
      .field("InputComponent", &P::InputComponent)
      .field("painFadeObj", &P::painFadeObj)
      .field("PainFadeComponent", &P::PainFadeComponent)
      .field("levelLoadFadeComponent", &P::levelLoadFadeComponent)
      .field("damageArcs", &P::damageArcs)
      .field("blockParticlesObj", &P::blockParticlesObj)
      .field("otherfx", &P::otherfx)
      .field("hitmarkfx", &P::hitmarkfx)
      .method("ApplyDamage", &P::ApplyDamage)
      .method("HealPlayer", &P::HealPlayer)
      .method("UpdateHitTime", &P::UpdateHitTime)
      .method("StartBulletTime", &P::StartBulletTime)
      .method("Die", &P::Die)
      .method("UpdateReticle", &P::UpdateReticle);
}
