#pragma once
// One weapon the player can hold: how the fire input becomes shots (fire modes, the fire clock on
// the audio clock, rays, melee sweeps and thrown bodies), spread and recoil, hits by layer with
// their impact effects, and the weapon's own ammunition with magazine and shell-by-shell reloads.
// Only the weapon PlayerWeapons has drawn is active; the others are hidden and do nothing.
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "player/PartLink.h"

namespace engine {
class MotionPlayer;
}
class PlayerWeapons;
class InputControl;
class Ironsights;
class WeaponEffects;

class WeaponBehavior : public engine::Component {
 public:
  // --- Inventory --------------------------------------------------------------------------------
  /// Index in PlayerWeapons.weaponOrder, written by PlayerWeapons at start.
  int weaponNumber = 0;
  /// Carried by the player.
  bool haveWeapon = true;
  /// Reachable by the next/previous inputs.
  bool cycleSelect = true;
  bool droppable = true;
  /// Counts toward PlayerWeapons.totalWeapons.
  bool addsToTotalWeaps = true;
  /// What a drop throws into the level ("template:...").
  engine::AssetRef weaponDropObj;

  // --- Damage and range -------------------------------------------------------------------------
  int damage = 10;
  float damageAmt = 0;
  int force = 200;
  float range = 100;
  float rangeAmt = 0;
  float fireRate = 0.097f;
  int projectileCount = 1;
  /// Flesh hits by the shot in flight; impact effects stop after three.
  int hitCount = 0;

  // --- Fire modes -------------------------------------------------------------------------------
  bool semiAuto = false;
  bool burstFire = false;
  int burstShots = 3;
  bool burstAndAuto = false;
  bool fireModeSelectable = false;
  bool fireOnRelease = false;
  bool fireableUnderwater = true;

  // --- Spread and recoil ------------------------------------------------------------------------
  float shotSpread = 0;
  float shotSpreadAmt = 0;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float aimDirRecoilIncrease = 2;
  float viewKickIncrease = 1.75f;
  bool useWeaponKick = true;
  float kickUp = 7, kickSide = 2, kickRoll = 15;
  float randZkick = 0;
  /// Each shot trembles the camera by this much (degrees) for a moment; 0: no tremble.
  float shotShake = 0;
  bool useViewClimb = false;
  float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
  int bulletsJustFired = 0;

  // --- Melee ------------------------------------------------------------------------------------
  /// Non-zero marks a melee weapon.
  float meleeSwingDelay = 0;
  float tpMeleeSwingDelay = 0;
  bool offhandMeleeAttack = false;
  float offhandMeleeRange = 1.5f;
  float offhandMeleeDamage = 100;
  float meleeAttackTime = 0.3f;
  float offhandMeleeDelay = 0.5f;
  /// A melee strike is under way (offhand strike or a melee weapon's swing).
  bool meleeActive = false;

  // --- Thrown bodies ----------------------------------------------------------------------------
  /// Non-zero: the weapon throws bodies of that ObjectPoolRegistry pool instead of casting rays.
  int projectilePoolIndex = 0;
  float projectileForce = 0;
  float projectileForceAmt = 0;
  float minimumProjForce = 1.5f;
  bool pullProjectileForce = false;
  float projSpawnForward = 0.5f;
  float projRotUp = 0, projRotSide = 0;
  float fuseTime = 2;
  // The pull of a fire-on-release weapon (grenades).
  float pullTime = 0.5f, releaseTime = 0.5f, maxHoldTime = 3;
  float pullTimer = -16, releaseTimer = -16;
  float fireHoldTimer = 0, fireHoldMult = 0;
  bool pullAnimState = false;
  /// The release animation is playing; the throw follows releaseTime after it began.
  bool releaseAnimState = false;
  /// A release shot is due and passes the gates that block normal fire.
  bool fireOnReleaseState = false;
  engine::AssetRef pullSnd;

  // --- Layers -----------------------------------------------------------------------------------
  /// What a shot ray can hit (every layer but "ignore raycast" and the player's own).
  std::uint32_t bulletMask = ~((1u << 2) | (1u << 11));
  /// What counts as liquid for the second cast through water.
  std::uint32_t liquidMask = ~((1u << 2) | (1u << 11));

  // --- State ------------------------------------------------------------------------------------
  bool canShoot = true;
  bool shooting = false;
  float shootStartTime = -16;
  float recoveryTime = -16, recoveryTimeAmt = 0.35f;
  float startTime = 0, readyTime = 0.6f, readyTimeAmt = 0;
  bool isOffhandThrow = false;
  float offhandThrowReadyMod = 0.4f;
  bool semiState = false;
  bool burstState = false;
  bool burstHold = false;
  int burstShotsFired = 0;
  /// The dry-fire click of this press has played.
  bool cantFireState = false;
  bool waterFireState = false;
  bool fireModeState = false;
  float muzzleFlashReduction = 6.5f;

  // --- The fire clock ---------------------------------------------------------------------------
  float fireVol = 0.9f;
  float firePitch = 1;
  double nextFireTime = 0, lastFireTime = 0, time = 0, oldTime = 0;
  double schedulingTime = 0.1;
  double firingPauseMinimumTime = 0.05;
  bool silentShots = false;
  bool initialSilentShots = false;

  // --- Effects ----------------------------------------------------------------------------------
  bool useTracers = true;
  /// Where tracers start: this offset from the camera (right, up, forward) and tracerDist along the look.
  glm::vec3 tracerOffset{0.1f, -0.1f, 0};
  float tracerDist = 1;
  bool spawnShell = false;
  /// ObjectPoolRegistry pool of the ejected cases.
  int shellPoolIndex = 0;
  engine::Ref<engine::GameObject> shellEjectPosition;
  float shellEjectSpeed = 2;
  engine::Ref<engine::GameObject> muzzleFlash;
  float muzzleFlashTime = 0.05f;
  engine::Ref<engine::GameObject> muzzleLightObj;
  engine::Ref<engine::GameObject> muzzleSmoke;
  engine::Ref<engine::GameObject> barrelSmoke;
  /// Continuous shots after which the barrel smokes.
  int barrelSmokeShots = 10;
  /// Muzzle flashes shown since the level began (for checks; the flash itself is visual only).
  int muzzleFlashes = 0;
  int shellsEjected = 0;

  // --- Sights, zoom and blocking (read by the player's body) -------------------------------------
  bool canZoom = true;
  float zoomFOV = 55, zoomFOVDz = 53, zoomFOVTp = 0;
  float zoomSensitivity = 0.3f;
  bool canJumpZoom = true;
  bool showZoomedCrosshair = false;
  bool zoomIsBlock = false;
  float blockDefenseAmt = 0;
  float blockCoverage = 0.5f;
  bool onlyBlockMelee = false;
  bool hitCancelsBlock = false;
  engine::AssetRef blockSound;
  bool PistolSprintAnim = false;
  bool verticalWeapon = false;

  // --- Sounds -----------------------------------------------------------------------------------
  engine::AssetRef fireSnd, meleeSnd, noammoSnd, readySnd, reloadSnd, reloadLastSnd;
  /// What follows the crack of a shot: a short dry tail under a roof, a long echo in the open,
  /// told by a ray this high above the eye; the level of the tail against the shot.
  engine::AssetRef fireTailIndoor, fireTailOutdoor;
  float roofProbeHeight = 12, fireTailVol = 0.7f;
  /// The tail the last shot played (empty before the first or without tails).
  engine::AssetRef fireTail;

  // --- Ammunition -------------------------------------------------------------------------------
  int ammo = 150;
  int bulletsLeft = 0;
  int bulletsPerClip = 30;
  /// Rounds moved per reload step (the magazine size for a magazine weapon).
  int bulletsToReload = 50;
  int maxAmmo = 999;
  bool doReload = true;
  bool nonReloadWeapon = false;
  int bulletsNeeded = 0;
  int bulletsReloaded = 0;
  float reloadTime = 1.75f;
  float reloadStartTime = -16, reloadEndTime = -16;
  float reloadLastTime = 1.2f;
  float reloadLastStartTime = -16;
  bool lastReload = false;
  bool sprintReloadState = false;

  // --- Aim (read by the sights, the hit marker and the touch layer) ------------------------------
  glm::vec3 weaponLookDirection{0, 0, 1};
  /// Shots fired since the level began (for checks and the HUD), and those of them that struck a
  /// living enemy (a shotgun's blast counts once however many pellets struck).
  int shotsFired = 0;
  int shotsOnEnemy = 0;

  // --- Operations -------------------------------------------------------------------------------
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

  /// Finds the weapon's references and readies it; PlayerWeapons calls it on every draw.
  void InitializeWeapon();
  /// One attempt to fire through the gates and the fire clock.
  void Fire();
  /// The shot itself: kick, spend, pellets; at most one runs.
  engine::Routine FireOneShot();
  /// The direction of one pellet.
  glm::vec3 SprayDirection();
  /// Camera kick and view climb of one shot.
  void WeaponKick();
  /// Applies one ray or sweep hit.
  void HitObject(const engine::Hit& hit, glm::vec3 directionArg, bool isSecondCast);
  /// Aborts a grenade pull; with neutralAnim the weapon returns to its neutral pose.
  void CancelWeaponPull(bool neutralAnim);
  /// Starts a reload when one may start and the fire input is up; the walker ends a sprint on true.
  bool CheckForReload();
  /// The reload routine (one magazine, or one shell step that starts the next).
  engine::Routine Reload();
  /// Stops a running reload as a sprint or hiding the weapon does.
  void CancelReload();
  /// A switch away mid-reload: the reload stops, a shell-by-shell one starts over next time.
  void abortReload();

  bool reloading() const;
  bool isMeleeWeapon() const { return meleeSwingDelay != 0; }
  bool isMagazineWeapon() const { return bulletsToReload == bulletsPerClip; }
  /// The fire clock reads the game clock rather than the audio clock.
  bool usingGameClock() const { return gameClock_; }

  static void reflect(engine::TypeBuilder<WeaponBehavior>& t);

 private:
  // References found by InitializeWeapon.
  void findReferences();
  engine::GameObject* camera() const { return camera_.get(); }
  InputControl* input() const { return input_.get(); }
  Ironsights* sights() const { return sights_.get(); }
  engine::MotionPlayer* weaponMotion() const;
  engine::MotionPlayer* cameraMotion() const;
  void playWeaponAnim(const char* name) const;
  /// The reload motion of the gun and of its moving parts (magazine, hand), timed to reloadTime.
  void playReloadAnim() const;
  void stopWeaponAnim(const char* name) const;
  void playCameraAnim(const char* name) const;
  void setReloading(bool value);
  float now() const;
  double levelTime() const;
  bool zoomed() const;
  bool switching() const;
  bool ready() const { return now() - startTime >= readyTimeAmt; }

  // Per-frame parts.
  void updateAim();
  void updateFireInput();
  void updateFireMode();
  void updatePull();
  void updateMeleeInput();
  void raiseIntoPlace();
  void updateReloadInput();
  void updateReloadCancel();
  bool mayStartReload() const;
  void playDryFire();

  // Fire parts.
  bool fireGateBlocks();
  bool fireClockAllows();
  void playFireSound();
  void playFireTail();
  void spendCartridge();
  void castRay(glm::vec3 direction);
  void meleeSweep(glm::vec3 direction);
  void throwBody(glm::vec3 direction);
  float impactVolume() const;
  engine::Routine muzzleFlashRoutine();
  void ejectShell();
  void emitTracer(glm::vec3 end);
  bool meleeStrike() const { return isMeleeWeapon() || (offhandMeleeAttack && meleeActive); }
  std::optional<engine::Hit> shotRay(glm::vec3 origin, glm::vec3 direction, float distance) const;
  void startReload();
  void dispatchDamage(engine::GameObject& target, glm::vec3 direction, engine::Rigidbody* body);

  // Reload parts.
  void loadMagazine();
  void loadShells();
  void resetShellReload();

  engine::Ref<engine::GameObject> camera_;
  engine::Ref<engine::GameObject> player_;
  engine::Ref<PlayerWeapons> playerWeapons_;
  engine::Ref<InputControl> input_;
  engine::Ref<Ironsights> sights_;
  engine::Ref<WeaponEffects> effects_;
  engine::Ref<engine::AudioSource> firefx_, otherfx_, autoFireAsource2_;
  PartLink walker_{"FPSRigidBodyWalker"};
  PartLink body_{"FPSPlayer"};
  PartLink look_{"SmoothMouseLook"};
  PartLink cameraControl_{"CameraControl"};
  glm::vec3 aimOrigin_{0};
  engine::RoutineHandle shot_, reload_, flash_;
  bool gameClock_ = false;
  // The reloading flag when the rig has no sights component to carry it.
  bool reloadFlag_ = false;
  bool alternateSource_ = false;
  double clockSampleTime_ = -1e9;
  bool meleeSwingRight_ = false;
  /// A pellet of the shot in flight struck a living enemy.
  bool shotStruckEnemy_ = false;
  bool lastMeleePress_ = false;
  // An offhand throw drew this throwable: the pull starts even if the hold was already let go.
  bool pullRequested_ = false;
};
