// WeaponBehavior: drawing the weapon, the per-frame aim and fire input, fire modes, the grenade
// pull, and the registration of every field the scene and the player's body read.
#include "player/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/MotionPlayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "player/InputControl.h"
#include "player/Ironsights.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponEffects.h"

namespace {
// A state change of the weapon waits until its current motion has mostly played.
constexpr float kMotionPassed = 0.65f;
// How long `shooting` stays set after a shot.
constexpr float kShootingHold = 0.2f;
// While the fire input is up the audio clock is sampled this often, to tell a stalled device.
constexpr double kClockSampleEvery = 2.0;
// Height per second at which a drawn weapon rises into place.
constexpr float kRaiseSpeed = 1.2f;
}  // namespace

float WeaponBehavior::now() const { return static_cast<float>(world().time().time()); }
double WeaponBehavior::levelTime() const { return world().time().timeSinceLevelLoad(); }

bool WeaponBehavior::zoomed() const { return body_.getBool("zoomed"); }

// A weapon with no PlayerWeapons above it never counts as switching.
bool WeaponBehavior::switching() const {
  const PlayerWeapons* pw = playerWeapons_.get();
  return pw && pw->isSwitching();
}

// The flag on the sights wins whenever there are sights. They belong to the player rather than to
// the weapon, so every weapon under that player gets the same answer; the weapon's own flag speaks
// only when there are none.
bool WeaponBehavior::reloading() const {
  if (const Ironsights* s = sights()) return s->reloading;
  return reloadFlag_;
}

void WeaponBehavior::setReloading(bool value) {
  // Both copies are written, so reloading() gives the value set here whether or not the sights are
  // found.
  reloadFlag_ = value;
  if (Ironsights* s = sights()) s->reloading = value;
}

engine::MotionPlayer* WeaponBehavior::weaponMotion() const {
  return gameObject().getComponentInChildren<engine::MotionPlayer>();
}

engine::MotionPlayer* WeaponBehavior::cameraMotion() const {
  engine::GameObject* cam = camera();
  return cam ? cam->getComponentInChildren<engine::MotionPlayer>() : nullptr;
}

// The model plays the weapon's motions; a part of it with a motion of its own (the magazine, the
// supporting hand) plays its own version of the same motion on top.
void WeaponBehavior::playWeaponAnim(const char* name) const {
  // Parts without this clip are passed over and keep whatever motion they are playing.
  for (engine::MotionPlayer* m : gameObject().getComponentsInChildren<engine::MotionPlayer>())
    if (m->hasClip(name)) m->play(name, 1);
}

// Every motion player below the weapon is timed by the length of its own clip, so the parts of a
// magazine reload end together even when their clips differ in length.
void WeaponBehavior::playReloadAnim() const {
  for (engine::MotionPlayer* m : gameObject().getComponentsInChildren<engine::MotionPlayer>()) {
    const float length = m->clipLength("Reload");
    // The magazine seats as the rounds go in, however long this weapon's reload takes; a shell
    // by shell reload restarts its motion with every shell.
    const bool timed = isMagazineWeapon() && reloadTime > 0.05f;
    // A length of zero is taken as having no such clip. A clip of 3 seconds with a reloadTime of 2
    // plays at 1.5 times its speed and so lasts 2 seconds; the lower bound on reloadTime keeps the
    // division from giving a huge or infinite rate.
    if (length > 0) m->play("Reload", timed ? length / reloadTime : 1.0f);
  }
}

void WeaponBehavior::stopWeaponAnim(const char* name) const {
  // Only a player still on this clip is stopped, so a motion that has since replaced it runs on.
  for (engine::MotionPlayer* m : gameObject().getComponentsInChildren<engine::MotionPlayer>())
    if (m->currentClip() == name && m->isPlaying()) m->stop();
}

void WeaponBehavior::playCameraAnim(const char* name) const {
  if (engine::MotionPlayer* m = cameraMotion(); m && m->hasClip(name)) m->play(name, 1);
}

// --- Drawing --------------------------------------------------------------------------------------

void WeaponBehavior::findReferences() {
  // Everything about the player is reached through the PlayerWeapons above this weapon. Without
  // one the camera, player, input and sights all come out null, which is how onUpdate recognises a
  // weapon that nobody carries.
  playerWeapons_ = gameObject().getComponentInParent<PlayerWeapons>(engine::FindOptions{true, true});
  PlayerWeapons* pw = playerWeapons_.get();
  camera_ = pw ? pw->mainCamera : engine::Ref<engine::GameObject>();
  player_ = pw ? pw->playerObj : engine::Ref<engine::GameObject>();
  effects_ = pw ? pw->gameObject().getComponent<WeaponEffects>() : nullptr;
  engine::GameObject* player = player_.get();
  input_ = player ? player->getComponentInChildren<InputControl>(engine::FindOptions{true, true}) : nullptr;
  sights_ = player ? player->getComponentInChildren<Ironsights>(engine::FindOptions{true, true}) : nullptr;
  walker_.bind(player);
  body_.bind(player);
  // The look sits on the camera's parent; search from the top of the player's rig.
  look_.bind(player ? &player->root() : nullptr);
  // camera_ has to be set before this point, since the camera's own root is the second place
  // searched when the player's rig holds no look.
  if (!look_ && camera()) look_.bind(&camera()->root());
  cameraControl_.bind(player ? &player->root() : nullptr);
  // Parts of the gun model the scene may leave unset; a template finds them by their names.
  if (!muzzleFlash) muzzleFlash = gameObject().findChild("Model/MuzzleFlash");
  if (!muzzleSmoke) muzzleSmoke = gameObject().findChild("Model/MuzzleSmoke");
  if (!shellEjectPosition) shellEjectPosition = gameObject().findChild("Model/ShellPort");
  // The order of the audio sources on the weapon gives them their roles: shots, other sounds, then
  // a second one for automatic fire. With a single source all three roles share it, and with none
  // all three are null, so each use checks first.
  const auto sources = gameObject().getComponents<engine::AudioSource>();
  firefx_ = sources.size() > 0 ? sources[0] : nullptr;
  otherfx_ = sources.size() > 1 ? sources[1] : firefx_.get();
  autoFireAsource2_ = sources.size() > 2 ? sources[2] : firefx_.get();
}

void WeaponBehavior::onEnable() {
  // The search is made here only while there is no holder yet; InitializeWeapon repeats it at each
  // draw.
  if (!playerWeapons_) findReferences();
}

// Because the reload flag is shared through the sights, only the player's current weapon may clear
// it. A weapon being put away after another has become current would otherwise cancel the other
// one's reload.
void WeaponBehavior::onDisable() {
  // A hidden weapon's routines end with it; the flags they would have cleared are cleared here.
  if (reloading() && playerWeapons_ && playerWeapons_->CurrentWeaponBehaviorComponent.get() == this)
    setReloading(false);
  meleeActive = false;
  if (engine::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

void WeaponBehavior::InitializeWeapon() {
  findReferences();
  if (engine::AudioSource* fire = firefx_.get()) {
    fire->spatialBlend = 0;
    fire->apply();
  }
  firingPauseMinimumTime = fireRate;
  // This must come before the ready sound below: it stops the second audio source, which is the
  // one that plays that sound. The false keeps the neutral motion from being started just ahead of
  // the ready motion.
  CancelWeaponPull(false);

  const PlayerWeapons* pw = playerWeapons_.get();
  // A quick throw remembers its request here, so that updatePull starts the pull even if the
  // grenade control was let go while the weapon was being drawn.
  pullRequested_ = fireOnRelease && pw && pw->offhandThrowActive && pw->GrenadeWeaponBehaviorComponent.get() == this;
  const bool armed = ammo > 0 || bulletsLeft > 0 || isMeleeWeapon();
  // The rest is for a real draw. Outside a switch, with neither loaded nor spare rounds on a
  // weapon that is not a melee one, or in the first 2 seconds of the level, the method ends here
  // with startTime unchanged and no ready sound or motion.
  if (!(pw && pw->isSwitching() && armed && levelTime() > 2)) return;
  // The routine is stopped before its flag is cleared, so a reload left over from earlier cannot
  // go on after the new draw.
  stopRoutine(reload_);
  setReloading(false);
  startTime = now();
  transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  readyTimeAmt = readyTime;
  if (isOffhandThrow) {
    // The weapon comes back after a quick throw: it is ready sooner than after a full switch.
    isOffhandThrow = false;
    // A readyTime of 0.8 and a modifier of 0.5 give 0.4. Returning here also leaves out the ready
    // sound and motion, and as the flag is now cleared the next draw is a full one.
    readyTimeAmt = readyTime * offhandThrowReadyMod;
    return;
  }
  if (engine::AudioSource* other = otherfx_.get(); other && !readySnd.empty()) other->PlayOneShot(readySnd, 1);
  // A weapon drawn for an offhand throw still makes its ready sound but skips the motion, leaving
  // the model free for the pull.
  if (!pw->offhandThrowActive) playWeaponAnim("Ready");
}

// Puts the pull back to its start: no stage is active, no charge is held, and both timers lie well
// in the past. It leaves pullRequested_ alone, so a request can outlive it.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
  pullAnimState = false;
  releaseAnimState = false;
  fireOnReleaseState = false;
  fireHoldTimer = 0;
  fireHoldMult = 0;
  // At -16 the timers count as long expired even when the clock reads 0: updatePull then sees 0 -
  // (-16) = 16 seconds since the last release, which is more than any releaseTime below 16.
  pullTimer = -16;
  releaseTimer = -16;
  // When both roles share one source it is left running, as stopping it would cut off the sound of
  // a shot.
  if (engine::AudioSource* other = otherfx_.get(); other && other != firefx_.get()) other->Stop();
  if (neutralAnim && weaponNumber != 0) playWeaponAnim("Neutral");
}

// --- Every frame ----------------------------------------------------------------------------------

void WeaponBehavior::onUpdate() {
  engine::Time& t = world().time();
  // While the game is paused nothing below runs, so no press is taken in, no timer moves on and
  // the latches keep their state.
  if (t.timeScale() <= 0 || t.deltaTime() <= 0) return;
  if (!input()) {
    findReferences();
    if (!input()) return;  // a weapon outside a player rig (a showroom gun) does nothing
  }
  // The order matters: the aim and canShoot are brought up to date first, because the melee, pull,
  // fire mode and fire steps after them read canShoot or call Fire in this same frame.
  updateAim();
  raiseIntoPlace();
  // Without a walker canShoot keeps its last value. While the player is unable to shoot,
  // recoveryTime is moved up to the present every frame, so the recovery is counted from the last
  // such frame and not from the first.
  if (walker_) {
    // Running or a lowered gun can't shoot; once the run ends the arms need recoveryTimeAmt.
    const bool unable = walker_.getBool("canRun") || walker_.getBool("hideWeapon");
    canShoot = !unable;
    if (unable) recoveryTime = now();
  }
  if (offhandMeleeAttack) updateMeleeInput();
  if (fireOnRelease) updatePull();
  updateFireMode();
  updateFireInput();
  if (doReload && !nonReloadWeapon) {
    updateReloadCancel();
    updateReloadInput();
  }
  // True for reloadLastTime seconds from the start of the last reload stage: a start at 10 with a
  // length of 1.2 holds until 11.2.
  lastReload = now() < reloadLastStartTime + reloadLastTime;
  // This goes before the smoke check below, so the barrel smoke is switched off in the same frame
  // in which shooting ends.
  if (now() - shootStartTime >= kShootingHold) shooting = false;
  if (engine::GameObject* smoke = barrelSmoke.get(); smoke && smoke->activeSelf() && !shooting) smoke->setActive(false);
}

void WeaponBehavior::updateAim() {
  engine::GameObject* cam = camera();
  const PlayerWeapons* pw = playerWeapons_.get();
  if (!cam) return;
  // The aim starts at the camera but takes its direction from the weapon holder, so a turn of the
  // holder alone moves the aim as well. Without a camera the last origin and direction stay in
  // place.
  aimOrigin_ = cam->transform().position();
  const glm::vec3 forward = pw ? pw->transform().forward() : cam->transform().forward();
  // The distance of 20 cancels out when the difference is normalised; only the direction is kept.
  const glm::vec3 aimPoint = aimOrigin_ + forward * 20.0f;
  weaponLookDirection = glm::normalize(aimPoint - aimOrigin_);
}

void WeaponBehavior::raiseIntoPlace() {
  // A drawn weapon starts below its rest height (the holder's centre) and comes up into place.
  glm::vec3 p = transform().localPosition();
  if (p.y >= 0) return;
  // A weapon that starts 0.6 below its place needs 0.5 seconds at 1.2 per second. The cap at 0
  // makes it land exactly, after which the check above ends the work.
  p.y = std::min(0.0f, p.y + kRaiseSpeed * world().time().deltaTime());
  transform().setLocalPosition(p);
}

void WeaponBehavior::updateMeleeInput() {
  const bool pressed = input()->meleePress;
  const bool press = pressed && !lastMeleePress_;
  // The press is recorded before the strike can be refused, so a control held down through a
  // reload or a switch does not strike when that ends; it has to be pressed again.
  lastMeleePress_ = pressed;
  if (!press || meleeActive || reloading() || switching() || !ready()) return;
  // Set ahead of Fire so that it already holds while Fire runs. If no shot routine is running
  // afterwards it is taken back, since leaving it set would make the check above refuse every
  // later press.
  meleeActive = true;
  Fire();
  if (!shot_.running()) meleeActive = false;  // the strike was refused
}

void WeaponBehavior::playDryFire() {
  // The latch gives one click for each pull of the trigger; updateFireInput clears it once the
  // fire input is up.
  if (cantFireState) return;
  cantFireState = true;
  if (engine::AudioSource* other = otherfx_.get(); other && !noammoSnd.empty()) other->PlayOneShot(noammoSnd, 1);
}

// Changes the mode once per press. The latch is set before the conditions are tested, so a press
// refused during a reload is used up and is not carried out later.
void WeaponBehavior::updateFireMode() {
  const bool pressed = input()->fireModePress;
  if (!pressed) {
    fireModeState = false;
    return;
  }
  if (fireModeState) return;
  fireModeState = true;
  const engine::MotionPlayer* motion = weaponMotion();
  // A weapon without a motion player has nothing to wait for and counts as settled.
  const bool settled = !motion || motion->normalizedTime() > kMotionPassed;
  if (!fireModeSelectable || !canShoot || reloading() || !settled) return;
  // Ends a burst that is still running, so its remaining shots are not fired in the new mode.
  burstState = false;
  const bool multiPellet = projectileCount > 1;
  // With burstAndAuto the modes go semi-automatic, burst, automatic and round again. Starting from
  // semi-automatic, the first press clears semiAuto and sets burstFire, the second clears
  // burstFire, and the third sets semiAuto. Without burstAndAuto burstFire is never touched, so
  // the weapon changes between semi-automatic and the one other mode it was set up with.
  if (!semiAuto) {
    if (burstFire && burstAndAuto) burstFire = false;  // burst -> automatic
    else semiAuto = true;                              // -> semi-automatic
    muzzleFlashReduction = multiPellet ? 2 : 3.5f;
  } else {
    semiAuto = false;
    if (burstAndAuto) burstFire = true;  // semi-automatic -> burst, else -> automatic
    muzzleFlashReduction = multiPellet ? 2 : 6.5f;
  }
  if (engine::AudioSource* other = otherfx_.get(); other && !noammoSnd.empty()) other->PlayOneShot(noammoSnd, 1);
}

void WeaponBehavior::updateFireInput() {
  InputControl& in = *input();
  // Letting go of the trigger clears the latches that limit a held one, which makes the next press
  // count as new.
  if (!in.fireHold) {
    semiState = false;
    burstHold = false;
    cantFireState = false;
    waterFireState = false;
    if (auto* audio = world().service<engine::AudioLayer>(); audio && world().time().time() - clockSampleTime_ >= kClockSampleEvery) {
      oldTime = audio->system().dspTime();
      clockSampleTime_ = world().time().time();
    }
  }
  // The count of recent shots starts again after a pause a little longer than the firing interval:
  // with a fireRate of 0.1 that is more than 0.3 seconds without a shot.
  if (now() - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;

  // The empty click needs both the magazine and the spare rounds to be gone. It also waits for the
  // current motion to be mostly over, so it does not sound in the middle of the last shot's
  // motion.
  if (in.fireHold && doReload && bulletsLeft <= 0 && ammo <= 0 && !offhandMeleeAttack) {
    const engine::MotionPlayer* motion = weaponMotion();
    if (!motion || motion->normalizedTime() > kMotionPassed) playDryFire();
  }

  // Worked out once and used twice: a block ends a burst in progress, and it also keeps a new one
  // from starting further down.
  const bool burstBlocked = !canShoot || reloading() || switching() || !ready();
  if (burstState && burstBlocked) burstState = false;

  // Weapons fired by letting go are left out here, because updatePull makes their call to Fire.
  if (in.fireHold && !fireOnRelease) {
    if (semiAuto) {
      // While semiState is set a held trigger asks for no further shot; the release above clears
      // it.
      if (!semiState) Fire();
    } else if (burstFire) {
      // burstHold allows one burst per press. It is set only when the burst really starts, so a
      // trigger held during a block begins its burst as soon as the block ends.
      if (!burstHold && !burstBlocked) {
        burstHold = true;
        burstState = true;
        burstShotsFired = 0;
      }
    } else {
      Fire();
    }
  }
  // A burst runs to its count once started, held or not.
  if (burstState && !semiAuto) {
    // Fire is asked every frame until the count is full, and burstShotsFired is not raised in this
    // method, so a refused shot is tried again in the next frame. With burstShots at 3 the calls
    // go on through counts 0, 1 and 2; the second check then ends the burst in the frame that
    // reaches 3.
    if (burstShotsFired < burstShots) Fire();
    if (burstShotsFired >= burstShots) burstState = false;
  }
}

// Takes a throw through its stages: the pull begins, the charge grows while the control is held,
// letting go starts the throwing motion, and Fire is called once releaseTime has passed.
// pullAnimState and releaseAnimState tell which stage is current, so each motion is started once.
void WeaponBehavior::updatePull() {
  const PlayerWeapons* pw = playerWeapons_.get();
  InputControl& in = *input();
  // An offhand throw is held on the grenade control; a throwable drawn normally on fire.
  const bool offhand = pw && pw->pullGrenadeState && pw->GrenadeWeaponBehaviorComponent.get() == this;
  const bool holding = offhand ? in.grenadeHold : in.fireHold;
  const float t = now();
  // A remembered request can begin the pull with nothing held. No new pull begins without ammo or
  // while an earlier throw is still being released.
  if ((holding || pullRequested_) && ammo > 0 && !releaseAnimState && !fireOnReleaseState) {
    pullRequested_ = false;
    if (!pullAnimState) {
      pullAnimState = true;
      // A short tap still throws. Pulled at 10 with a pullTime of 0.4 and let go at 10.1, the
      // grenade stays in the pulled stage until 10.4, and only then does the release begin.
      pullTimer = t;
      playWeaponAnim("Pull");
      if (engine::AudioSource* other = otherfx_.get(); other && !pullSnd.empty()) other->PlayOneShot(pullSnd, 1);
    }
    // The charge grows only after the pauses from the last shot and the last release are over. The
    // test of maxHoldTime guards the division below; 0.5 seconds held out of 2 give a fireHoldMult
    // of 0.25, and the cap keeps it at 1 or less.
    if (t - shootStartTime > fireRate && t - releaseTimer > releaseTime && maxHoldTime > 0) {
      fireHoldTimer = std::min(fireHoldTimer + world().time().deltaTime(), maxHoldTime);
      fireHoldMult = fireHoldTimer / maxHoldTime;
    }
  } else if (pullAnimState && !holding && t - pullTimer >= pullTime && ready()) {
    // Let go: the throwing motion plays, the body leaves the hand releaseTime later.
    pullAnimState = false;
    releaseAnimState = true;
    releaseTimer = t;
    playWeaponAnim("Fire");
  }
  // A separate check and not a further else, so a releaseTime of 0 fires in the same frame in
  // which the control is let go.
  if (releaseAnimState && t - releaseTimer >= releaseTime) {
    releaseAnimState = false;
    // Raised just for the length of the call, which marks this Fire as the one that comes from a
    // release.
    fireOnReleaseState = true;
    Fire();
    fireOnReleaseState = false;
    // The holder is told of the throw only when it was an offhand one; a throwable drawn and
    // thrown as the normal weapon leaves grenadeThrownState alone.
    if (PlayerWeapons* weapons = playerWeapons_.get(); weapons && (weapons->pullGrenadeState || weapons->offhandThrowActive))
      weapons->grenadeThrownState = true;
  }
}

// --- Registration ---------------------------------------------------------------------------------

void WeaponBehavior::reflect(engine::TypeBuilder<WeaponBehavior>& t) {
  using W = WeaponBehavior;
  // Each string is the name by which a field or method is found from outside, the way zoomed()
  // reads the body's field by name. A member can be renamed freely in the code, but changing its
  // string breaks whatever still uses the old one.
  t.field("weaponNumber", &W::weaponNumber)
      .field("haveWeapon", &W::haveWeapon)
      .field("cycleSelect", &W::cycleSelect)
      .field("droppable", &W::droppable)
      .field("addsToTotalWeaps", &W::addsToTotalWeaps)
      .field("weaponDropObj", &W::weaponDropObj)
      .field("damage", &W::damage)
      .field("damageAmt", &W::damageAmt)
      .field("force", &W::force)
      .field("range", &W::range)
      .field("rangeAmt", &W::rangeAmt)
      .field("fireRate", &W::fireRate)
      .field("projectileCount", &W::projectileCount)
      .field("hitCount", &W::hitCount)
      .field("semiAuto", &W::semiAuto)
      .field("burstFire", &W::burstFire)
      .field("burstShots", &W::burstShots)
      .field("burstAndAuto", &W::burstAndAuto)
      .field("fireModeSelectable", &W::fireModeSelectable)
      .field("fireOnRelease", &W::fireOnRelease)
      .field("fireableUnderwater", &W::fireableUnderwater)
      .field("shotSpread", &W::shotSpread)
      .field("shotSpreadAmt", &W::shotSpreadAmt)
      .field("useRecoilIncrease", &W::useRecoilIncrease)
      .field("shotsBeforeRecoil", &W::shotsBeforeRecoil)
      .field("aimDirRecoilIncrease", &W::aimDirRecoilIncrease)
      .field("viewKickIncrease", &W::viewKickIncrease)
      .field("useWeaponKick", &W::useWeaponKick)
      .field("kickUp", &W::kickUp)
      .field("kickSide", &W::kickSide)
      .field("kickRoll", &W::kickRoll)
      .field("randZkick", &W::randZkick)
      .field("shotShake", &W::shotShake)
      .field("useViewClimb", &W::useViewClimb)
      .field("viewClimbUp", &W::viewClimbUp)
      .field("viewClimbSide", &W::viewClimbSide)
      .field("viewClimbRight", &W::viewClimbRight)
      .field("bulletsJustFired", &W::bulletsJustFired)
      .field("meleeSwingDelay", &W::meleeSwingDelay)
      .field("tpMeleeSwingDelay", &W::tpMeleeSwingDelay)
      .field("offhandMeleeAttack", &W::offhandMeleeAttack)
      .field("offhandMeleeRange", &W::offhandMeleeRange)
      .field("offhandMeleeDamage", &W::offhandMeleeDamage)
      .field("meleeAttackTime", &W::meleeAttackTime)
      .field("offhandMeleeDelay", &W::offhandMeleeDelay)
      .field("meleeActive", &W::meleeActive)
      .field("projectilePoolIndex", &W::projectilePoolIndex)
      .field("projectileForce", &W::projectileForce)
      .field("projectileForceAmt", &W::projectileForceAmt)
      .field("minimumProjForce", &W::minimumProjForce)
      .field("pullProjectileForce", &W::pullProjectileForce)
      .field("projSpawnForward", &W::projSpawnForward)
      .field("projRotUp", &W::projRotUp)
      .field("projRotSide", &W::projRotSide)
      .field("fuseTime", &W::fuseTime)
      .field("pullTime", &W::pullTime)
      .field("releaseTime", &W::releaseTime)
      .field("maxHoldTime", &W::maxHoldTime)
      .field("pullTimer", &W::pullTimer)
      .field("releaseTimer", &W::releaseTimer)
      .field("fireHoldTimer", &W::fireHoldTimer)
      .field("fireHoldMult", &W::fireHoldMult)
      .field("pullAnimState", &W::pullAnimState)
      .field("releaseAnimState", &W::releaseAnimState)
      .field("fireOnReleaseState", &W::fireOnReleaseState)
      .field("pullSnd", &W::pullSnd)
      .field("bulletMask", &W::bulletMask)
      .field("liquidMask", &W::liquidMask)
      .field("canShoot", &W::canShoot)
      .field("shooting", &W::shooting)
      .field("shootStartTime", &W::shootStartTime)
      .field("recoveryTime", &W::recoveryTime)
      .field("recoveryTimeAmt", &W::recoveryTimeAmt)
      .field("startTime", &W::startTime)
      .field("readyTime", &W::readyTime)
      .field("readyTimeAmt", &W::readyTimeAmt)
      .field("isOffhandThrow", &W::isOffhandThrow)
      .field("offhandThrowReadyMod", &W::offhandThrowReadyMod)
      .field("semiState", &W::semiState)
      .field("burstState", &W::burstState)
      .field("burstHold", &W::burstHold)
      .field("burstShotsFired", &W::burstShotsFired)
      .field("cantFireState", &W::cantFireState)
      .field("waterFireState", &W::waterFireState)
      .field("muzzleFlashReduction", &W::muzzleFlashReduction)
      .field("fireVol", &W::fireVol)
      .field("firePitch", &W::firePitch)
      .field("nextFireTime", &W::nextFireTime)
      .field("lastFireTime", &W::lastFireTime)
      .field("time", &W::time)
      .field("oldTime", &W::oldTime)
      .field("schedulingTime", &W::schedulingTime)
      .field("firingPauseMinimumTime", &W::firingPauseMinimumTime)
      .field("silentShots", &W::silentShots)
      .field("initialSilentShots", &W::initialSilentShots)
      .field("useTracers", &W::useTracers)
      .field("tracerOffset", &W::tracerOffset)
      .field("tracerDist", &W::tracerDist)
      .field("spawnShell", &W::spawnShell)
      .field("shellPoolIndex", &W::shellPoolIndex)
      .field("shellEjectPosition", &W::shellEjectPosition)
      .field("shellEjectSpeed", &W::shellEjectSpeed)
      .field("muzzleFlash", &W::muzzleFlash)
      .field("muzzleFlashTime", &W::muzzleFlashTime)
      .field("muzzleLightObj", &W::muzzleLightObj)
      .field("muzzleSmoke", &W::muzzleSmoke)
      .field("barrelSmoke", &W::barrelSmoke)
      .field("barrelSmokeShots", &W::barrelSmokeShots)
      .field("muzzleFlashes", &W::muzzleFlashes)
      .field("shellsEjected", &W::shellsEjected)
      .field("canZoom", &W::canZoom)
      .field("zoomFOV", &W::zoomFOV)
      .field("zoomFOVDz", &W::zoomFOVDz)
      .field("zoomFOVTp", &W::zoomFOVTp)
      .field("zoomSensitivity", &W::zoomSensitivity)
      .field("canJumpZoom", &W::canJumpZoom)
      .field("showZoomedCrosshair", &W::showZoomedCrosshair)
      .field("zoomIsBlock", &W::zoomIsBlock)
      .field("blockDefenseAmt", &W::blockDefenseAmt)
      .field("blockCoverage", &W::blockCoverage)
      .field("onlyBlockMelee", &W::onlyBlockMelee)
      .field("hitCancelsBlock", &W::hitCancelsBlock)
      .field("blockSound", &W::blockSound)
      .field("PistolSprintAnim", &W::PistolSprintAnim)
      .field("verticalWeapon", &W::verticalWeapon)
      .field("fireSnd", &W::fireSnd)
      .field("meleeSnd", &W::meleeSnd)
      .field("noammoSnd", &W::noammoSnd)
      .field("readySnd", &W::readySnd)
      .field("reloadSnd", &W::reloadSnd)
      .field("reloadLastSnd", &W::reloadLastSnd)
      .field("fireTailIndoor", &W::fireTailIndoor)
      .field("fireTailOutdoor", &W::fireTailOutdoor)
      .field("roofProbeHeight", &W::roofProbeHeight)
      .field("fireTailVol", &W::fireTailVol)
      .field("fireTail", &W::fireTail)
      .field("ammo", &W::ammo)
      .field("bulletsLeft", &W::bulletsLeft)
      .field("bulletsPerClip", &W::bulletsPerClip)
      .field("bulletsToReload", &W::bulletsToReload)
      .field("maxAmmo", &W::maxAmmo)
      .field("doReload", &W::doReload)
      .field("nonReloadWeapon", &W::nonReloadWeapon)
      .field("bulletsNeeded", &W::bulletsNeeded)
      .field("bulletsReloaded", &W::bulletsReloaded)
      .field("reloadTime", &W::reloadTime)
      .field("reloadStartTime", &W::reloadStartTime)
      .field("reloadEndTime", &W::reloadEndTime)
      .field("reloadLastTime", &W::reloadLastTime)
      .field("reloadLastStartTime", &W::reloadLastStartTime)
      .field("lastReload", &W::lastReload)
      .field("sprintReloadState", &W::sprintReloadState)
      .field("weaponLookDirection", &W::weaponLookDirection)
      .field("shotsFired", &W::shotsFired)
      .field("shotsOnEnemy", &W::shotsOnEnemy)
      .method("InitializeWeapon", &W::InitializeWeapon)
      .method("Fire", &W::Fire)
      .method("CancelWeaponPull", &W::CancelWeaponPull)
      .method("CheckForReload", &W::CheckForReload)
      .method("CancelReload", &W::CancelReload);
}
