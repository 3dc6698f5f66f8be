// WeaponBehavior: the fire gate, the fire clock, the shot routine with its rays, melee sweeps and
// thrown bodies, the spread of each pellet, the kick of each shot, muzzle flash, shells, tracers.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/MotionPlayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/InputControl.h"
#include "player/ObjectPoolRegistry.h"
#include "player/PlayerWeapons.h"
#include "player/ShotTail.h"
#include "player/WeaponBehavior.h"
#include "player/WeaponEffects.h"

namespace {
// A strike started mid-sprint waits for the arms to come up.
constexpr float kSprintMeleeDelay = 0.15f;
// Rates this slow sound regular on the game clock; the audio clock only pays off for fast fire.
constexpr float kAudioClockRateLimit = 0.3f;
// The second cast through water starts just past the surface so it cannot hit it again.
constexpr float kWaterSkin = 0.02f;
// A growth exponent divisor below this is read as this (the growth would overflow).
constexpr float kMinGrowthDivisor = 0.05f;
// Caps the growth of spread and climb. At the smallest divisor the exponent is 1.2 / 0.05 = 24, so
// the first shot past the threshold would already give 2^24, about 16.8 million.
constexpr float kMaxSpreadGrowth = 50.0f;
}  // namespace

// --- The gate -------------------------------------------------------------------------------------

bool WeaponBehavior::fireGateBlocks() {
  // True means the shot is refused. Melee strikes skip the ammunition, semi-auto and water checks,
  // but still wait for a reload and for the draw to finish.
  const bool melee = meleeStrike();
  const bool release = fireOnReleaseState;
  if (!melee) {
    if (doReload && bulletsLeft <= 0) return true;
    if (!doReload && ammo <= 0) return true;
    // Fire sets semiState with each semi-auto shot, so a held trigger gives one shot until the
    // flag is cleared.
    if (semiAuto && semiState) return true;
  }
  if (walker_.getBool("holdingBreath") && !melee && (!fireableUnderwater || walker_.getBool("lowerGunForSwim"))) {
    if (!waterFireState) {
      cantFireState = false;  // the click plays once for the press, under water as on land
      playDryFire();
      waterFireState = true;
    }
    // The shot is refused on each attempt under water; waterFireState only limits the click.
    return true;
  }
  if (reloading()) {
    // A shell-by-shell reload gives way to a shot once two steps are in and the last is done.
    const bool shellMayFire = !isMagazineWeapon() && bulletsLeft >= 2 * bulletsToReload &&
                              now() - reloadEndTime > reloadTime;
    if (!shellMayFire) return true;
  }
  // A release shot or melee strike passes this check and the recovery check below, since it may
  // come due while normal fire is held off.
  if ((!canShoot || switching()) && !(release || melee)) return true;
  if (now() < recoveryTime + recoveryTimeAmt && !(release || melee)) return true;
  // The draw time holds back everything, release shots and melee included.
  return now() - startTime < readyTimeAmt;
}

// --- The clock ------------------------------------------------------------------------------------

bool WeaponBehavior::fireClockAllows() {
  // Chooses the clock first, then tests the schedule on it. This may move nextFireTime, which
  // playFireSound and Fire use afterwards.
  auto* audio = world().service<engine::AudioLayer>();
  const double dsp = audio ? audio->system().dspTime() : 0.0;
  // An audio clock that is missing or has not moved past oldTime can't pace shots, so the game
  // clock takes over.
  const bool stalled = !audio || dsp <= oldTime;
  if (stalled || fireRate >= kAudioClockRateLimit) {
    if (!gameClock_) {
      // The two clocks count from different origins; the schedule starts afresh on this one.
      lastFireTime = 0;
      nextFireTime = 0;
      gameClock_ = true;
    }
    time = world().time().time();
  } else {
    gameClock_ = false;
    time = dsp;
  }
  // Refuses shots that come much too early but leaves a fifth of the interval as slack for uneven
  // frames. With a fireRate of 0.097 and the last shot at 10.0, attempts pass this test from
  // 10.0776.
  if (lastFireTime + 0.8 * fireRate > time) return false;
  // After a pause the schedule moves up to the present, so the shots that could have been fired
  // meanwhile are not made up in a burst.
  if (time - lastFireTime > firingPauseMinimumTime) nextFireTime = time;
  // In slow motion a full fireRate must also have passed on now() since the last shot began,
  // whichever clock keeps the schedule.
  const bool paced = world().time().timeScale() >= 1 || now() >= shootStartTime + fireRate;
  // A shot may be accepted up to schedulingTime early so its sound can be queued for the exact
  // moment: with 0.1, one due at 10.1 passes just after 10.0.
  return paced && nextFireTime - schedulingTime < time;
}

void WeaponBehavior::playFireTail() {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics || (fireTailIndoor.empty() && fireTailOutdoor.empty())) return;
  // The probe starts from the same aimOrigin_ as the shot rays. The choice is stored even if there
  // is no source to play it.
  fireTail = shotTail(*physics, aimOrigin_, roofProbeHeight, bulletMask, fireTailIndoor, fireTailOutdoor);
  // The tail is scaled from the shot's own level, by default 0.9 * 0.7 = 0.63.
  if (engine::AudioSource* fire = firefx_.get(); fire && !fireTail.empty()) fire->PlayOneShot(fireTail, fireVol * fireTailVol);
}

void WeaponBehavior::playFireSound() {
  // A weapon without a fire sound gets no tail either.
  if (fireSnd.empty()) return;
  playFireTail();
  // The scheduled start lies on the audio clock; with the game clock in charge it plays now.
  if (world().time().timeScale() == 1 && !gameClock_) {
    // The two sources take turns, so setting clip and pitch for this shot leaves the source
    // carrying the previous one alone.
    alternateSource_ = !alternateSource_;
    engine::AudioSource* source = alternateSource_ ? firefx_.get() : autoFireAsource2_.get();
    if (!source) return;
    source->clip = fireSnd;
    source->volume = fireVol;
    source->pitch = firePitch;
    source->loop = false;
    source->apply();
    source->PlayScheduled(nextFireTime);
    return;
  }
  if (engine::AudioSource* fire = firefx_.get()) {
    // The pitch follows the time scale, so at half speed a firePitch of 0.98 plays at 0.49.
    fire->pitch = firePitch * world().time().timeScale();
    fire->apply();
    fire->PlayOneShot(fireSnd, fireVol);
  }
}

// --- Fire -----------------------------------------------------------------------------------------

void WeaponBehavior::Fire() {
  // The order matters: the clock test changes the schedule, so it runs only once the gate has let
  // the shot through.
  if (!input() || fireGateBlocks() || !fireClockAllows()) return;
  const bool melee = meleeStrike();
  // An offhand strike arrives with meleeActive already set, while a melee weapon sets it here.
  // FireOneShot clears it for both when the strike ends.
  if (isMeleeWeapon()) meleeActive = true;
  firePitch = world().random().range(0.96f, 1.0f);
  if (melee) {
    if (engine::AudioSource* fire = firefx_.get(); fire && !meleeSnd.empty()) fire->PlayOneShot(meleeSnd, 1);
    silentShots = true;
  } else {
    playFireSound();
    silentShots = initialSilentShots;
  }
  // The schedule advances only after playFireSound, which still needs nextFireTime as the start of
  // this shot. The scheduled moment is recorded rather than the current one, so a shot accepted
  // early doesn't shorten the next interval.
  lastFireTime = nextFireTime;
  nextFireTime += fireRate;

  if (!isMagazineWeapon()) resetShellReload();
  // A shot ends the reload it interrupted. Without this the routine could go on loading rounds
  // behind a firing weapon.
  stopRoutine(reload_);
  setReloading(false);
  if (semiAuto) semiState = true;
  if (!melee) {
    // Counted before the shot so its spread and climb see the shot's own place in the string.
    ++bulletsJustFired;
    if (projectilePoolIndex == 0) {
      // The previous flash may still be waiting to switch itself off, and would cut the new one
      // short.
      stopRoutine(flash_);
      flash_ = startRoutine(muzzleFlashRoutine());
      if (spawnShell) ejectShell();
    }
  }
  // fireClockAllows measures the slow-motion interval from this time.
  shootStartTime = now();
  shooting = true;
  ++shotsFired;
  stopRoutine(shot_);
  shot_ = startRoutine(FireOneShot());
}

engine::Routine WeaponBehavior::FireOneShot() {
  // Read once, because meleeActive can change while the routine waits and the rest must stay with
  // the same kind of strike.
  const bool melee = meleeStrike();
  if (melee && walker_.getBool("canRun")) co_await engine::wait(kSprintMeleeDelay);
  hitCount = 0;
  if (!melee) {
    spendCartridge();
    if (burstState) ++burstShotsFired;
  }
  // A projectileCount of zero or less still sends one pellet.
  const int pellets = std::max(1, projectileCount);
  // Cleared before the pellets and read after them, so eight pellets with five on enemies add one
  // to shotsOnEnemy.
  shotStruckEnemy_ = false;
  for (int i = 0; i < pellets; ++i) {
    // Each pellet draws its own direction, but all of them share the spread growth of this one
    // shot.
    const glm::vec3 direction = SprayDirection();
    if (melee) meleeSweep(direction);
    else if (projectilePoolIndex != 0) throwBody(direction);
    else castRay(direction);
  }
  if (shotStruckEnemy_ && !melee) ++shotsOnEnemy;
  // The kick turns the view (and the gun with it) after the pellets have left along the aim:
  // a shot lands where the crosshair was when it fired, the next one where the kick left it.
  if (!melee && useWeaponKick) {
    WeaponKick();
    playWeaponAnim("Fire");
  }
  if (projectilePoolIndex != 0) {
    // throwBody takes its force and fuse from the hold, so the hold is reset only after the bodies
    // have left.
    fireHoldTimer = 0;
    fireHoldMult = 0;
  }
  if (!melee) co_return;
  const bool offhand = !isMeleeWeapon();
  // The side flips on each strike, offhand ones included, though only a melee weapon's animations
  // show it.
  meleeSwingRight_ = !meleeSwingRight_;
  if (offhand) {
    playWeaponAnim("OffhandMelee");
    playCameraAnim("Melee");
  } else {
    playWeaponAnim(meleeSwingRight_ ? "MeleeSwingRight" : "MeleeSwingLeft");
    playCameraAnim(meleeSwingRight_ ? "CamMeleeSwingRight" : "CamMeleeSwingLeft");
  }
  // meleeActive stays set through this wait, so for an offhand strike meleeStrike() remains true
  // until the delay is over.
  co_await engine::wait(offhand ? offhandMeleeDelay : meleeSwingDelay);
  meleeActive = false;
}

void WeaponBehavior::spendCartridge() {
  // Reloading weapons spend from the magazine, the others straight from the reserve. Both stop at
  // zero.
  if (doReload) bulletsLeft = std::max(0, bulletsLeft - 1);
  else ammo = std::max(0, ammo - 1);
}

// --- Spread and kick ------------------------------------------------------------------------------

glm::vec3 WeaponBehavior::SprayDirection() {
  // The stance, sights and fire mode factors multiply. A shotSpread of 0.06, crouched and zoomed
  // on automatic, gives 0.75 * 0.06 / 3 = 0.015.
  const float stance = walker_.getBool("crouched") ? 0.75f : 1.0f;
  const bool selectableSemi = fireModeSelectable && semiAuto;
  float spread;
  if (zoomed() && !isMeleeWeapon()) spread = selectableSemi ? shotSpread / 5 : shotSpread / 3;
  else spread = selectableSemi ? shotSpread * 0.5f : shotSpread;
  shotSpreadAmt = stance * spread;

  float growth = 1;
  // With a threshold of 4 and aimDirRecoilIncrease 2, shots one to four use 1.2, the fifth 2^0.6,
  // about 1.52, and the ninth 6^0.6, about 2.93. A larger aimDirRecoilIncrease therefore means
  // slower growth.
  if (useRecoilIncrease) {
    if (bulletsJustFired <= shotsBeforeRecoil) {
      growth = 1.2f;
    } else {
      const float divisor = std::max(aimDirRecoilIncrease, kMinGrowthDivisor);
      growth = std::min(std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil), 1.2f / divisor),
                        kMaxSpreadGrowth);
    }
  }
  engine::Random& rng = world().random();
  const float r1 = rng.value(), r2 = rng.value();
  // The random values map from 0..1 to -1..1, so 0.25 gives half the spread to one side. With
  // forward at 1 the spread is a slope rather than an angle, and the pattern is square.
  const glm::vec3 local(growth * shotSpreadAmt * (1 - 2 * r1), growth * shotSpreadAmt * (1 - 2 * r2), 1);
  const glm::vec3 dir = transform().transformDirection(local);
  const float len = glm::length(dir);
  // A direction that can't be normalised falls back to the plain look direction, so no NaN reaches
  // the physics casts.
  return len > 1e-6f && std::isfinite(len) ? dir / len : weaponLookDirection;
}

void WeaponBehavior::WeaponKick() {
  const bool prone = walker_.getBool("prone");
  float up, side, roll;
  // Aimed or prone fire takes the base kick. From the hip the kick is 1.75 times as strong, or
  // 2.75 when moving crouched, with half the roll.
  if ((zoomed() || prone) && !isMeleeWeapon()) {
    up = kickUp;
    side = kickSide;
    roll = kickRoll;
  } else {
    roll = kickRoll * 0.5f;
    const float stance = walker_.getBool("crouched") && walker_.getBool("moving") ? 2.75f : 1.75f;
    up = kickUp * stance;
    side = kickSide * stance;
  }
  engine::Random& rng = world().random();
  // The sideways kick can go either way, while the upward one keeps its sign and varies between
  // 1.5 and 2 times its base.
  const float s = rng.range(-2.0f, 2.0f) * side;
  const float u = rng.range(1.5f, 2.0f) * up;
  const bool deadZone = look_.getBool("dzAiming");
  if (!deadZone) {
    const float sign = rng.value() < 0.5f ? -1.0f : 1.0f;
    // The draw gives 0.75 to 1.5 times the roll and is then clamped, so a roll of 15 lands between
    // 11.25 and 15 on either side, never near zero.
    randZkick = std::clamp(sign * rng.range(0.5f, 1.0f) * roll * 1.5f, -roll, roll);
  }
  if (engine::GameObject* cam = camera()) {
    engine::Transform& ct = cam->transform();
    const glm::vec3 angles = ct.localEulerAngles();
    const glm::quat target = engine::eulerToQuat(angles - glm::vec3(u, s, 0));
    // Only a tenth of the way to the target is applied. From the hip with kickUp 7, u is 18.4 to
    // 24.5 degrees, so the view jumps by roughly 1.8 to 2.5.
    ct.setLocalRotation(glm::slerp(ct.localRotation(), target, 0.1f));
  }
  if (shotShake > 0) cameraControl_.call("ShakeShot", engine::Json::array({shotShake}));
  if (!useViewClimb || deadZone) return;
  float climbUp = u * 0.125f * viewClimbUp;
  // viewClimbRight is a steady drift added to each shot; only the second term is random.
  float climbSide = viewClimbRight + s * 0.25f * viewClimbSide;
  if (useRecoilIncrease) {
    float f;
    // Prone fire keeps its fixed 0.5 however long the string is; otherwise the climb grows as the
    // spread does, with viewKickIncrease as the divisor.
    if (bulletsJustFired > shotsBeforeRecoil && !prone)
      f = std::min(std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil),
                            1.2f / std::max(viewKickIncrease, kMinGrowthDivisor)),
                   kMaxSpreadGrowth);
    else
      f = prone ? 0.5f : 1.2f;
    // Early shots are damped: a factor of 1.2 leaves 0.2 of the upward climb and 0.6 of the
    // sideways one.
    climbUp *= f / 6;
    climbSide *= f * 0.5f;
  }
  if (viewClimbUp > 0) look_.addFloat("recoilY", climbUp);
  if (viewClimbSide > 0 || viewClimbRight > 0) look_.addFloat("recoilX", climbSide);
}

// --- Shot kinds -----------------------------------------------------------------------------------

std::optional<engine::Hit> WeaponBehavior::shotRay(glm::vec3 origin, glm::vec3 direction, float distance) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  // The negated test also refuses a NaN distance.
  if (!physics || !(distance > 0)) return std::nullopt;
  // Trigger volumes don't stop bullets, except a water surface, which the second cast goes through.
  std::optional<engine::Hit> best;
  for (engine::Hit& h : physics->raycastAll(origin, direction, distance, bulletMask, engine::TriggerInteraction::Collide)) {
    if (h.collider && h.collider->isTrigger && h.tag != "Water") continue;
    // The nearest hit is picked by distance, so the result doesn't depend on the order in which
    // the hits are listed.
    if (!best || h.distance < best->distance) best = std::move(h);
  }
  return best;
}

void WeaponBehavior::castRay(glm::vec3 direction) {
  const bool deadZone = look_.getBool("dzAiming");
  // In dead zone aiming the pellet direction is blended with the look direction and normalised
  // again, which lands between the two.
  glm::vec3 d = deadZone ? weaponLookDirection + direction : direction;
  if (const float len = glm::length(d); len > 1e-6f) d /= len;
  const std::optional<engine::Hit> hit = shotRay(aimOrigin_, d, range);
  // The tracer ends at the first hit, or at full range on a miss; for a shot into water that is
  // the surface.
  if (useTracers) emitTracer(hit ? hit->point : aimOrigin_ + d * range);
  if (hit) {
    HitObject(*hit, d, false);
    // The second cast gets only the range that is left: with range 100 and water at 30 it reaches
    // 70 further. Its hit is flagged so HitObject can tell it from the first.
    if (hit->tag == "Water")
      if (auto* physics = world().service<engine::PhysicsLayer>())
        if (auto below = physics->raycast(hit->point + d * kWaterSkin, d, range - hit->distance, liquidMask,
                                          engine::TriggerInteraction::Ignore))
          HitObject(*below, d, true);
  }
}

void WeaponBehavior::meleeSweep(glm::vec3 direction) {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return;
  rangeAmt = isMeleeWeapon() ? range : offhandMeleeRange;
  // Used when the player has no capsule; the sweep then has a radius of 0.3 * 0.5 = 0.15.
  float capsuleRadius = 0.5f;
  if (engine::GameObject* player = player_.get())
    if (auto* capsule = player->getComponent<engine::CapsuleCollider>()) capsuleRadius = capsule->radius;
  glm::vec3 d = weaponLookDirection + direction;
  if (const float len = glm::length(d); len > 1e-6f) d /= len;
  // playerHeightMod lengthens the sweep: at 1 an offhand range of 1.5 becomes 2.25.
  const float reach = rangeAmt * (1 + 0.5f * walker_.getFloat("playerHeightMod"));
  auto hit = physics->sphereCast(aimOrigin_, 0.3f * capsuleRadius, d, reach, bulletMask,
                                 engine::TriggerInteraction::Ignore);
  // A thin ray gets a second try when the sphere finds nothing, over rangeAmt without the height
  // factor. One strike reports one hit at most.
  if (!hit) hit = physics->raycast(aimOrigin_, d, rangeAmt, bulletMask, engine::TriggerInteraction::Ignore);
  if (hit) HitObject(*hit, d, false);
}

void WeaponBehavior::throwBody(glm::vec3 direction) {
  ObjectPoolRegistry* pools = ObjectPoolRegistry::instance.get();
  engine::GameObject* cam = camera();
  if (!pools || !cam) {
    engine::logWarning("WeaponBehavior on \"" + gameObject().name() + "\": no " +
                       (pools ? "camera" : "ObjectPoolRegistry in the scene") + " to throw from");
    return;
  }
  const float ahead = look_.getBool("dzAiming") ? 0.5f : projSpawnForward;
  const glm::vec3 at = cam->transform().position() + cam->transform().forward() * ahead;
  engine::GameObject* body = pools->SpawnPooledObj(projectilePoolIndex, at, cam->transform().rotation()).get();
  if (!body) return;
  // The body appears right in front of the player and would otherwise push against them as it
  // leaves.
  ObjectPoolRegistry::ignorePlayerCollision(*body);
  // With pullProjectileForce the hold sets the strength: a force of 20 held halfway gives 20 * 0.5
  // + 1.5 = 11.5, and minimumProjForce keeps a short tap from dropping the body.
  projectileForceAmt = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
  if (auto* rb = body->getComponent<engine::Rigidbody>()) {
    // Pooled bodies are reused, so motion left from an earlier throw is cleared before the impulse
    // is added.
    rb->setVelocity(glm::vec3(0));
    rb->setAngularVelocity(glm::vec3(0));
    rb->AddForce(direction * projectileForceAmt, engine::ForceMode::Impulse);
    if (projRotUp > 0 || projRotSide > 0) {
      // The spin limit is set and applied before the torques that depend on it.
      rb->maxAngularVelocity = 10;
      rb->apply();
      engine::Random& rng = world().random();
      rb->AddTorque(body->transform().up() * (rng.range(1.0f, 1.5f) * projRotUp), engine::ForceMode::Impulse);
      rb->AddTorque(body->transform().right() * (rng.range(1.0f, 1.5f) * projRotSide), engine::ForceMode::Impulse);
    }
  }
  PartLink fuse("GrenadeObject");
  fuse.bind(body);
  // Bodies without a GrenadeObject part skip the fuse and simply fly.
  if (fuse) {
    // Holding the throw cooks the grenade: a full hold leaves 0.2 s on the fuse.
    fuse.setFloat("fuseTimeAmt", fuseTime * (1 - fireHoldMult) + 0.2f);
    engine::WriteContext ctx = world().writeContext();
    fuse.set("WeaponBehaviorComponent", engine::Codec<engine::Ref<WeaponBehavior>>::write(this, ctx));
  }
}

// --- Visual extras --------------------------------------------------------------------------------

engine::Routine WeaponBehavior::muzzleFlashRoutine() {
  ++muzzleFlashes;
  engine::GameObject* flash = muzzleFlash.get();
  if (flash) {
    flash->transform().setLocalRotation(engine::eulerToQuat({0, 0, world().random().range(0.0f, 360.0f)}));
    flash->setActive(true);
  }
  if (engine::GameObject* light = muzzleLightObj.get()) light->setActive(true);
  if (engine::GameObject* smoke = muzzleSmoke.get()) {
    // Switched off first so smoke still showing from the last shot starts over.
    smoke->setActive(false);
    smoke->setActive(true);
  }
  // This routine only switches the barrel smoke on; the timed part below ends just the flash and
  // the light.
  if (engine::GameObject* smoke = barrelSmoke.get(); smoke && bulletsJustFired >= barrelSmokeShots) smoke->setActive(true);
  co_await engine::wait(muzzleFlashTime);
  // The references are read again because the objects may have gone during the wait.
  if ((flash = muzzleFlash.get())) flash->setActive(false);
  if (engine::GameObject* light = muzzleLightObj.get()) light->setActive(false);
}

void WeaponBehavior::ejectShell() {
  ++shellsEjected;
  ObjectPoolRegistry* pools = ObjectPoolRegistry::instance.get();
  if (!pools) return;
  // Without an ejection point the case leaves from the weapon object itself.
  engine::GameObject* from = shellEjectPosition.get() ? shellEjectPosition.get() : &gameObject();
  const engine::Transform& t = from->transform();
  engine::GameObject* shell = pools->SpawnPooledObj(shellPoolIndex, t.position(), t.rotation()).get();
  if (!shell) return;
  if (auto* rb = shell->getComponent<engine::Rigidbody>()) {
    engine::Random& rng = world().random();
    // At the default speed of 2 the case leaves at 1.6 to 2.4 to the right and 0.8 to 1.4 upward.
    // Setting the velocity outright also replaces what a reused case still carried.
    const glm::vec3 out = t.right() * (shellEjectSpeed * rng.range(0.8f, 1.2f)) + t.up() * rng.range(0.8f, 1.4f);
    rb->setVelocity(out);
    rb->setAngularVelocity(glm::vec3(rng.range(-10.0f, 10.0f), rng.range(-10.0f, 10.0f), 0));
  }
}

void WeaponBehavior::emitTracer(glm::vec3 end) {
  WeaponEffects* fx = effects_.get();
  engine::GameObject* cam = camera();
  if (!fx || !cam) return;
  const engine::Transform& ct = cam->transform();
  // The streak starts off to the side of the eye, though the hit was found from aimOrigin_; moving
  // it changes only the look, not where the shot lands.
  const glm::vec3 origin = aimOrigin_ + ct.right() * tracerOffset.x + ct.up() * tracerOffset.y +
                           ct.forward() * tracerOffset.z + weaponLookDirection * tracerDist;
  fx->EmitTracer(origin, end);
}
