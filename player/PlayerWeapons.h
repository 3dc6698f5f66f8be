#pragma once
// The player's weapon inventory. So far: the weapon and throwable lists, the numbering of the
// weapons, the throwable in hand and a weapon switch that shows the chosen weapon object and
// hides the others. Carrying, drawing animations and the throw itself come with the inventory.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "player/WeaponBehavior.h"

class PlayerWeapons : public engine::Component {
 public:
  /// Every weapon object by index; index 0 is the empty hands.
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;
  /// The throwables: entry 0 the grenade, entry 1 the flashbang.
  std::vector<engine::Ref<engine::GameObject>> grenadeOrder;
  /// The weapon drawn at start (the game sets it before this component starts).
  int firstWeapon = 0;
  /// The weapon in hand (index into weaponOrder).
  int currentWeapon = 0;
  /// Index into grenadeOrder of the throwable in use.
  int currentGrenade = 0;
  engine::Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
  /// weaponNumber of the current throwable.
  int grenadeWeapon = 0;

  void onStart() override;

  /// Switches to weapon `index` of weaponOrder. The throw flags are for the off-hand throw of
  /// the inventory; the switch itself takes no time yet.
  engine::Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);

  static void reflect(engine::TypeBuilder<PlayerWeapons>& t);
};
