#pragma once
// The player's weapon inventory on the weapon holder: numbers the weapons, keeps the one in hand,
// runs the switch (lower, pause, raise) and the quick offhand grenade throw that returns to the
// weapon held before, cycles and number keys, drops and pick-ups. The holder follows the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "player/PartLink.h"
#include "player/WeaponBehavior.h"

class GameController;
class InputControl;

class PlayerWeapons : public engine::Component {
 public:
  /// Every weapon object by index; index 0 is the empty hands.
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;
  /// Every weapon component under the holder, found at start (hidden ones too).
  std::vector<engine::Ref<WeaponBehavior>> weaponBehaviors;
  /// The throwables: entry 0 the grenade, entry 1 the flashbang.
  std::vector<engine::Ref<engine::GameObject>> grenadeOrder;
  /// The weapon drawn at start (the game sets it before this component starts).
  int firstWeapon = 0;
  int maxWeapons = 10;
  /// The weapon that can't be dropped and isn't counted.
  int backupWeapon = 1;
  int totalWeapons = 0;
  /// The weapon in hand (index into weaponOrder).
  int currentWeapon = 0;
  /// Index into grenadeOrder of the throwable in use.
  int currentGrenade = 0;
  /// weaponNumber of the current throwable.
  int grenadeWeapon = 0;
  engine::Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
  engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
  /// The weapon to return to after a throw.
  int prevWepToGrenIndex = 0;
  bool pullGrenadeState = false;
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;
  float switchTime = -16;
  bool switching = false;
  bool displayingGrenade = false;
  float grenDisplayTime = -16;
  float sprintSwitchTime = -16;
  bool sprintSwitching = false;
  bool dropWeapon = false;
  engine::AssetRef changesnd;
  engine::Ref<GameController> gc;
  /// The player's camera; empty: the object tagged "MainCamera".
  engine::Ref<engine::GameObject> mainCamera;
  /// The player's body; empty: the FPSPlayer above the holder, else the object tagged "Player".
  engine::Ref<engine::GameObject> playerObj;
  /// The light that shades the weapons; empty: the first active directional light at start.
  engine::Ref<engine::GameObject> sunLight;

  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;

  /// Switches to weapon `index`; the caller starts the routine.
  engine::Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
  /// Starts SelectWeapon(index, false, false) here (scene bindings and scenarios).
  void switchTo(int index) { startSelect(index, false, false); }
  /// Recounts the carried weapons that count (indices 1 and up).
  void UpdateTotalWeapons();
  /// Throws the weapon at `weapon` into the level and switches to the next one carried.
  void DropWeapon(int weapon);
  /// Waits 1 s with the throwable up, then returns to the weapon held before.
  engine::Routine DisplayGrenadeSwitch();
  /// A weapon pick-up: gives weapon `index` (or only its ammunition when carried) and draws it.
  void PickUpWeapon(int index, int ammoAmount);

  /// The weapon component at `index`, or null.
  WeaponBehavior* behaviorAt(int index) const;
  /// now < switchTime + 0.87, evaluated now (the flag follows once per frame).
  bool isSwitching() const;

  static void reflect(engine::TypeBuilder<PlayerWeapons>& t);

 private:
  void findReferences();
  void startSelect(int index, bool isOffhandThrow, bool endOffhandThrow);
  bool carried(int index) const;
  int cycleFrom(int step) const;
  void selectNextGrenade();
  void updateInputs(InputControl& in);
  float now() const;
  bool edge(bool pressed, bool& last) const;

  PartLink walker_{"FPSRigidBodyWalker"};
  PartLink body_{"FPSPlayer"};
  engine::Ref<InputControl> input_;
  bool secondSourcePaused_ = false;
  // Last frame's state of each press input, so one press selects once.
  bool lastGrenPress_ = false, lastNext_ = false, lastPrev_ = false, lastHolster_ = false, lastDrop_ = false;
  bool lastNumber_[9] = {};
};
