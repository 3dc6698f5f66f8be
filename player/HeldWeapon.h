#pragma once
// The weapon in the player's hand as the body, the sights and the walker see it: the values they
// read and the two operations they call, taken by the weapon's registered names with the
// design's defaults when the weapon does not carry one.
#include "engine/audio/AudioSource.h"
#include "engine/reflect/AssetRef.h"
#include "player/ReflectedAccess.h"

class PlayerWeapons;
class WeaponBehavior;

class HeldWeapon {
 public:
  HeldWeapon() = default;
  explicit HeldWeapon(WeaponBehavior* weapon);

  explicit operator bool() const { return weapon_ != nullptr; }
  WeaponBehavior* behavior() const { return weapon_; }

  bool canZoom() const { return value("canZoom", true); }
  bool canJumpZoom() const { return value("canJumpZoom", true); }
  bool zoomIsBlock() const { return value("zoomIsBlock", false); }
  float blockDefenseAmt() const { return value("blockDefenseAmt", 0.0f); }
  bool onlyBlockMelee() const { return value("onlyBlockMelee", false); }
  float blockCoverage() const { return value("blockCoverage", 0.5f); }
  float blockParticlesPos() const { return value("blockParticlesPos", 0.0f); }
  bool hitCancelsBlock() const { return value("hitCancelsBlock", false); }
  engine::AssetRef blockSound() const { return value("blockSound", engine::AssetRef{}); }
  float shootStartTime() const { return value("shootStartTime", -16.0f); }
  float fireRate() const { return value("fireRate", 0.097f); }
  float meleeSwingDelay() const { return value("meleeSwingDelay", 0.0f); }
  bool meleeActive() const { return value("meleeActive", false); }
  float zoomFOV() const { return value("zoomFOV", 55.0f); }
  float zoomFOVDz() const { return value("zoomFOVDz", 53.0f); }
  float zoomFOVTp() const { return value("zoomFOVTp", 0.0f); }
  float zoomSensitivity() const { return value("zoomSensitivity", 0.3f); }
  bool showZoomedCrosshair() const { return value("showZoomedCrosshair", false); }
  /// A gun that fires once per press has fired for the present one: it shoots again only after
  /// the trigger is let go.
  bool waitsForRelease() const { return value("semiAuto", false) && value("semiState", false); }
  /// Unarmed hands (weapon 0) carry no sights or crosshair placement.
  bool armed() const;
  /// Where the weapon aims; the body's forward when the weapon does not say.
  glm::vec3 weaponLookDirection(const glm::vec3& fallback) const;

  /// Starts a reload when one may start; true when it did.
  bool CheckForReload() const;
  void CancelWeaponPull(bool neutralAnim) const;

 private:
  template <class T>
  T value(const char* name, T fallback) const {
    return reflected::get<T>(component(), name, fallback);
  }
  const engine::Component* component() const;
  WeaponBehavior* weapon_ = nullptr;
};

/// The weapon PlayerWeapons has in hand (weaponOrder[currentWeapon]); empty when there is none.
HeldWeapon heldWeapon(const PlayerWeapons* weapons);
