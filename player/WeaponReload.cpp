// WeaponBehavior: the magazine and reserve, when a reload may start, the automatic reload of an
// empty magazine, the magazine and shell-by-shell reload routine, and its cancels.
#include <algorithm>
#include <cmath>

#include "engine/anim/MotionPlayer.h"
#include "engine/core/World.h"
#include "player/InputControl.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

namespace {
// No reload starts while the level is this young (the player is still being placed).
constexpr double kLevelSettleTime = 2;
// Sprinting with the stick pushed this far drops a reload unless the sprint itself is ending.
constexpr float kSprintStick = 0.75f;
}  // namespace

bool WeaponBehavior::mayStartReload() const {
  const InputControl* in = input();
  return !reloading() && ammo > 0 && doReload && bulletsLeft < bulletsPerClip && now() - shootStartTime > fireRate &&
         !(in && in->fireHold);
}

void WeaponBehavior::startReload() {
  stopRoutine(reload_);
  reload_ = startRoutine(Reload());
}

bool WeaponBehavior::CheckForReload() {
  if (!mayStartReload()) return false;
  sprintReloadState = true;
  startReload();
  return true;
}

void WeaponBehavior::updateReloadInput() {
  const InputControl& in = *input();
  if (!walker_.getBool("sprintActive") && canShoot && ready()) sprintReloadState = false;
  if (in.reloadPress && mayStartReload()) {
    sprintReloadState = true;
    startReload();
    return;
  }
  const bool empty = bulletsLeft < 1 && now() - shootStartTime > fireRate;
  const bool mayShoot = canShoot || walker_.getBool("sprintReload");
  if (!meleeStrike() && empty && mayShoot && ammo > 0 && !reloading() && !reload_.running() && !switching() &&
      !walker_.getBool("hideWeapon") && now() - startTime > readyTimeAmt)
    startReload();
}

void WeaponBehavior::updateReloadCancel() {
  if (!reloading() && !reload_.running()) return;
  const InputControl& in = *input();
  const bool sprintCancel = walker_.getBool("sprintActive") && walker_.getBool("moving") && !in.fireHold &&
                            !walker_.getBool("sprintReload") && !walker_.getBool("cancelSprint");
  const bool shellGivesWay = !isMagazineWeapon() && bulletsReloaded >= 2 * bulletsToReload &&
                             now() - reloadEndTime > reloadTime && in.fireHold;
  if (reloading() && (sprintCancel || walker_.getBool("hideWeapon") || shellGivesWay)) CancelReload();
}

void WeaponBehavior::CancelReload() {
  // Past half way a magazine is as good as in: the cancel finishes it.
  const bool completes = isMagazineWeapon() && now() > reloadStartTime + 0.5f * reloadTime && !sprintReloadState;
  setReloading(false);
  stopRoutine(reload_);
  if (!isMagazineWeapon()) resetShellReload();
  if (engine::MotionPlayer* cam = cameraMotion()) cam->setSpeed(1);
  playCameraAnim("CamIdle");
  if (completes) {
    loadMagazine();
    sprintReloadState = true;
    return;
  }
  if (engine::AudioSource* other = otherfx_.get(); other && other != firefx_.get()) other->Stop();
  if (isMagazineWeapon())
    stopWeaponAnim("Reload");
}

void WeaponBehavior::abortReload() {
  if (!isMagazineWeapon() && reloading()) {
    playWeaponAnim("Neutral");
    bulletsReloaded = 0;
  }
  setReloading(false);
  stopRoutine(reload_);
}

void WeaponBehavior::resetShellReload() {
  bulletsReloaded = 0;
  reloadStartTime = -16;
  reloadEndTime = -16;
  reloadLastStartTime = -16;
}

void WeaponBehavior::loadMagazine() {
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (bulletsNeeded <= 0) return;
  if (ammo >= bulletsNeeded) {
    ammo -= bulletsNeeded;
    bulletsLeft = bulletsPerClip;
  } else {
    bulletsLeft += ammo;
    ammo = 0;
  }
}

void WeaponBehavior::loadShells() {
  const int step = std::max(1, bulletsToReload);
  if (bulletsNeeded < step) {
    if (ammo >= bulletsNeeded) {
      bulletsLeft = bulletsPerClip;
      ammo -= bulletsNeeded;
      bulletsReloaded += step;
    } else {
      bulletsLeft += ammo;
      ammo = 0;
    }
  } else if (ammo >= step) {
    bulletsLeft += step;
    ammo -= step;
    bulletsReloaded += step;
  } else {
    bulletsLeft += ammo;
    ammo = 0;
  }
}

engine::Routine WeaponBehavior::Reload() {
  if (meleeStrike() || walker_.getBool("hideWeapon") || levelTime() <= kLevelSettleTime) co_return;
  if (const InputControl* in = input(); in && walker_.getBool("sprintActive") &&
                                        (std::abs(in->moveX) > kSprintStick || std::abs(in->moveY) > kSprintStick) &&
                                        !walker_.getBool("cancelSprint") && !walker_.getBool("sprintReload"))
    co_return;
  if (ammo < 1) co_return;
  body_.setBool("zoomed", false);
  const bool magazine = isMagazineWeapon();
  if (magazine) {
    if (engine::AudioSource* other = otherfx_.get(); other && !reloadSnd.empty()) other->PlayOneShot(reloadSnd, 1);
    if (engine::MotionPlayer* cam = cameraMotion()) cam->setSpeed(1);
    if (PistolSprintAnim) playCameraAnim("CamReloadPistol");
    else if (weaponNumber >= 5 && weaponNumber <= 7) playCameraAnim("CamReloadAK47");
    else playCameraAnim("CamReloadMP5");
    playReloadAnim();
  }
  setReloading(true);
  reloadStartTime = now();
  burstState = false;
  // A magazine goes in after the whole reload time; a shell-by-shell reload loads its first
  // shell at once and each further one after a step.
  if (magazine || bulletsReloaded > 0) co_await engine::wait(reloadTime);

  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (magazine) {
    setReloading(false);
    loadMagazine();
    co_return;
  }
  if (bulletsNeeded < 1) {
    setReloading(false);
    bulletsReloaded = 0;
    co_return;
  }
  loadShells();
  reloadEndTime = now();
  playReloadAnim();
  playCameraAnim("CamReloadSingle");
  const int stillNeeded = bulletsPerClip - bulletsLeft;
  const bool anotherStep = stillNeeded > 0 && ammo > 0;
  const float pitch = world().random().range(0.95f, 1.0f) * world().time().timeScale();
  engine::AssetRef clip = reloadSnd;
  if (!anotherStep) {
    // The closing step: the pump plays and the reload is over. Nothing is left to load, so no
    // further step is started to hold the reloading flag for another reloadTime.
    clip = reloadLastSnd;
    playWeaponAnim("Neutral");
    reloadLastStartTime = now();
    setReloading(false);
    bulletsReloaded = 0;
  }
  if (engine::AudioSource* other = otherfx_.get(); other && !clip.empty()) {
    other->pitch = pitch;
    other->apply();
    other->PlayOneShot(clip, 1);
  }
  if (anotherStep) reload_ = startRoutine(Reload());
}
