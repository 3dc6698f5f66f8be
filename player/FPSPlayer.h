#pragma once
// The player's health: every source of harm calls ApplyDamage, which lowers the hit points, gives
// the pain feedback (red flash, pain sound, a jolt of the view) and, when the hit points fall
// below 1, sends the player the message "Die" once. It also keeps the player-side services the
// weapons and the touch controls use: automatic fire, the hit marker, the zoom state, the use
// ray, regeneration, hunger and thirst, and bullet time with the physics step following the time
// scale.
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "player/HeldWeapon.h"
#include "player/Ironsights.h"

class FPSRigidBodyWalker;
class PlayerWeapons;
class CameraControl;
class SmoothMouseLook;
class InputControl;
class PainFade;
class LevelLoadFade;
class DamageArcs;

class FPSPlayer : public engine::Component {
 public:
  // --- Health ------------------------------------------------------------------------------------
  float hitPoints = 100;
  /// Dead below one point: what is left of a point does not keep the player alive.
  bool isDead() const { return hitPoints < 1; }
  float maximumHitPoints = 200;
  bool invulnerable = false;
  bool showHpUnderZero = true;
  bool regenerateHealth = false;
  float maxRegenHealth = 100, healthRegenDelay = 7, healthRegenRate = 25;
  float timeLastDamaged = 0;
  float gotHitTimer = -1;
  engine::Color PainColor{1, 1, 1, 1};
  engine::Color painFadeColor{1, 1, 1, 1};
  float painScreenKickAmt = 0.016f;
  bool blockState = false;
  float blockAngle = 0;
  /// The player's own health labels: the number and its shadow; the first one takes the colour.
  engine::Ref<engine::ui::Label> healthText, healthTextShadow;

  // --- Hunger and thirst ---------------------------------------------------------------------------
  bool usePlayerHunger = false, usePlayerThirst = false;
  float hungerPoints = 0, maxHungerPoints = 100, hungerInterval = 7, starveInterval = 3, starveDmgAmt = -5;
  float thirstPoints = 0, maxThirstPoints = 100, thirstInterval = 7, thirstDmgInterval = 3, thirstDmgAmt = -5;
  engine::Ref<engine::GameObject> hungerUIObj, thirstUIObj;
  /// The survival wave counter and warm-up line (each a text and its shadow), shown only when the
  /// stored "Game Type" is 2.
  engine::Ref<engine::GameObject> waveUIObj, warmupUIObj;

  // --- Hit marker, crosshair and the use ray ----------------------------------------------------------
  float hitTime = -10;
  bool hitMarkerState = false;
  /// What the last hit was, for the marker's look: kHitHead and kHitKill bits (0 a plain hit).
  int hitMarkerKind = 0;
  static constexpr int kHitHead = 1, kHitKill = 2;
  engine::Ref<engine::GameObject> hitMarkerObj, crosshairObj;
  /// The hit marker's colour on a kill (a hit is white).
  engine::Color killMarkerColor{0.95f, 0.2f, 0.15f, 0.9f};
  bool raycastCrosshair = false;
  std::uint32_t rayMask = ~(1u << 2 | 1u << 11);
  float reachDistance = 2.1f;
  std::uint32_t pickupMask = ~(1u << 2 | 1u << 11);
  engine::AssetRef aimingReticle, pickupReticle, swapReticle, noPickupReticle;
  /// What the crosshair shows now: 0 aiming, 1 pick-up, 2 swap, 3 nothing to pick up.
  int reticleType = 0;
  /// Layers an automatic-fire ray may hit.
  std::uint32_t bulletMask = ~(1u << 2 | 1u << 11);

  // --- Bullet time -------------------------------------------------------------------------------------
  bool allowBulletTime = true, bulletTimeActive = false;
  float bulletTimeSpeed = 0.35f, sloMoMoveSpeed = 2;
  float initialFixedTime = 0.02f;

  // --- Zoom ----------------------------------------------------------------------------------------
  bool zoomed = false;
  float zoomDelay = 0.4f;

  bool restarting = false;

  // --- Sounds and parts ---------------------------------------------------------------------------
  engine::AssetRef painLittle, painBig, painDrown, die, dieDrown, enterBulletTimeFx, exitBulletTimeFx, hitMarker;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<engine::GameObject> painFadeObj;
  engine::Ref<PainFade> PainFadeComponent;
  engine::Ref<LevelLoadFade> levelLoadFadeComponent;
  /// The HUD's arcs that point toward whoever hurt the player.
  engine::Ref<DamageArcs> damageArcs;
  /// Placed and shown where a blocked hit lands.
  engine::Ref<engine::GameObject> blockParticlesObj;
  /// The second and third audio sources of the object (found at start).
  engine::Ref<engine::AudioSource> otherfx, hitmarkfx;

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  /// Harm from an attacker (null for hazards, falls and drowning). Melee attacks can be blocked.
  void ApplyDamage(float damage, engine::Ref<engine::GameObject> attacker, bool isMeleeAttack);
  /// Adds health up to maximumHitPoints; a negative amount from an item hurts. The dead get none.
  void HealPlayer(float healAmt, bool isHungryThirsty);
  /// A weapon's shot hit something that takes damage: the hit marker shows next frame.
  void UpdateHitTime();
  /// Slow motion for `duration` seconds of scaled time (ends at once when it is already on).
  engine::Routine ActivateBulletTime(float duration);
  /// Starts ActivateBulletTime on this component (for callers that go by name).
  void StartBulletTime(float duration);
  /// The handler of the message "Die".
  void Die();
  void UpdateReticle(int type);

  /// The weapon in hand, as the health and zoom code read it.
  HeldWeapon currentWeapon() const;

  static void reflect(engine::TypeBuilder<FPSPlayer>& t);

 private:
  bool blocks(HeldWeapon& weapon, const engine::GameObject* attacker, bool isMeleeAttack) const;
  void blockEffects(const HeldWeapon& weapon);
  void refreshHealthLabels();
  void painFlash();
  void pointToAttacker(const engine::GameObject& attacker);
  void painSound(float damage);
  void viewJolt(float damage, const HeldWeapon& weapon);
  void automaticFire();
  void regeneration();
  void hungerAndThirst();
  void hitMarkerStep();
  void showHitMarker(engine::GameObject& marker);
  void placeCrosshair();
  void bulletTime();
  void zoomState();
  void useRay();
  void pauseInputs();
  void play(engine::AudioSource* source, const engine::AssetRef& clip) const;
  InputControl* input() const;
  engine::GameObject* camera() const;
  double now() const;

  engine::Color healthTextColor_{1, 1, 1, 1};
  engine::Ref<engine::ui::Label> colouredLabel_;
  double zoomPressTime_ = 0, zoomEndTime_ = -1e9;
  bool prevZoomHold_ = false, prevBulletTimePress_ = false, prevUsePress_ = false, prevPausePress_ = false;
  bool prevBulletTimeActive_ = false;
  double nextHunger_ = 0, nextStarve_ = 0, nextThirst_ = 0, nextThirstDmg_ = 0;
};
