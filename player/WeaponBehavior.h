#pragma once
// One weapon the player can hold. So far only its magazine counters and its index, which the
// HUD shows and the weapon switch uses; firing, reloading and hits come with the weapons work.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class WeaponBehavior : public engine::Component {
 public:
  /// Rounds in the magazine.
  int bulletsLeft = 0;
  /// Rounds moved per reload step (the magazine size for a magazine weapon).
  int bulletsToReload = 50;
  /// Index in PlayerWeapons.weaponOrder, written by PlayerWeapons at start.
  int weaponNumber = 0;

  static void reflect(engine::TypeBuilder<WeaponBehavior>& t) {
    t.field("bulletsLeft", &WeaponBehavior::bulletsLeft)
        .field("bulletsToReload", &WeaponBehavior::bulletsToReload)
        .field("weaponNumber", &WeaponBehavior::weaponNumber);
  }
};
