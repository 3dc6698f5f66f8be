#include "player/PlayerWeapons.h"

#include <string>

#include "engine/core/Log.h"

void PlayerWeapons::onStart() {
  for (std::size_t i = 0; i < weaponOrder.size(); ++i)
    if (engine::GameObject* w = weaponOrder[i].get())
      if (auto* b = w->getComponent<WeaponBehavior>()) b->weaponNumber = static_cast<int>(i);
  currentGrenade = 0;
  if (!grenadeOrder.empty() && grenadeOrder[0])
    if (auto* b = grenadeOrder[0]->getComponent<WeaponBehavior>()) {
      GrenadeWeaponBehaviorComponent = b;
      grenadeWeapon = b->weaponNumber;
    }
  startRoutine(SelectWeapon(firstWeapon, false, false));
}

engine::Routine PlayerWeapons::SelectWeapon(int index, bool /*isOffhandThrow*/, bool /*endOffhandThrow*/) {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size())) {
    engine::logWarning("PlayerWeapons on \"" + gameObject().name() + "\": no weapon " + std::to_string(index) +
                       " in weaponOrder (" + std::to_string(weaponOrder.size()) + " entries); switch skipped");
    co_return;
  }
  currentWeapon = index;
  for (std::size_t i = 0; i < weaponOrder.size(); ++i)
    if (engine::GameObject* w = weaponOrder[i].get()) w->setActive(static_cast<int>(i) == index);
  co_return;
}

void PlayerWeapons::reflect(engine::TypeBuilder<PlayerWeapons>& t) {
  t.field("weaponOrder", &PlayerWeapons::weaponOrder)
      .field("grenadeOrder", &PlayerWeapons::grenadeOrder)
      .field("firstWeapon", &PlayerWeapons::firstWeapon)
      .field("currentWeapon", &PlayerWeapons::currentWeapon)
      .field("currentGrenade", &PlayerWeapons::currentGrenade)
      .field("GrenadeWeaponBehaviorComponent", &PlayerWeapons::GrenadeWeaponBehaviorComponent)
      .field("grenadeWeapon", &PlayerWeapons::grenadeWeapon);
}
