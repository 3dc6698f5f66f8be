/*
 * Wraps a weapon pointer that may be null and reaches its operations by registered name. With no
 * weapon, armed and CheckForReload answer false and CancelWeaponPull does nothing.
 */
#include "player/HeldWeapon.h"

#include <cmath>

#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

HeldWeapon::HeldWeapon(WeaponBehavior* weapon) : weapon_(weapon) {}

const engine::Component* HeldWeapon::component() const { return weapon_; }

bool HeldWeapon::armed() const { return weapon_ && weapon_->weaponNumber != 0; }

glm::vec3 HeldWeapon::weaponLookDirection(const glm::vec3& fallback) const {
  const glm::vec3 d = value("weaponLookDirection", fallback);
  const float length = glm::length(d);
  // A NaN, infinite or nearly zero vector has no usable direction, so the fallback is returned,
  // just as it was passed in.
  return std::isfinite(length) && length > 1e-4f ? d / length : fallback;
}

bool HeldWeapon::CheckForReload() const {
  engine::Json result;
  // A failed call or an answer that is not a boolean counts as no reload.
  return weapon_ && reflected::call(weapon_, "CheckForReload", engine::Json::array(), &result) && result.is_boolean() &&
         result.get<bool>();
}

void HeldWeapon::CancelWeaponPull(bool neutralAnim) const {
  if (weapon_) reflected::call(weapon_, "CancelWeaponPull", engine::Json::array({neutralAnim}));
}

HeldWeapon heldWeapon(const PlayerWeapons* weapons) {
  if (!weapons) return {};
  const int i = weapons->currentWeapon;
  // An index outside weaponOrder, such as -1, means empty hands.
  if (i < 0 || i >= static_cast<int>(weapons->weaponOrder.size())) return {};
  engine::GameObject* o = weapons->weaponOrder[static_cast<std::size_t>(i)].get();
  return HeldWeapon(o ? o->getComponent<WeaponBehavior>() : nullptr);
}
