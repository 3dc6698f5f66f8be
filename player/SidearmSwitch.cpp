#include "player/SidearmSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/GameController.h"
#include "player/PlayerWeapons.h"
#include "player/ScreenTap.h"
#include "player/WeaponBehavior.h"

namespace {

// The secondary gun the button draws when none was chosen in the shop.
constexpr int kDefaultSecondary = 5;
// Seconds after a tap before the button is looked at again.
constexpr float kTapWait = 1.5f;

const WeaponBehavior* gun(const GameController& gc, int index) {
  return index >= 0 && index < static_cast<int>(gc.weapons.size()) ? gc.weapons[index].get() : nullptr;
}

bool dry(const WeaponBehavior& w) { return w.bulletsLeft <= 0 && w.ammo <= 0; }

}  // namespace

const WeaponBehavior* SidearmSwitch::inHand() {
  const GameController* gc = GameController::instance.get();
  if (!gc) return nullptr;
  if (const PlayerWeapons* hands = gc->playerWeapons.get())
    if (const WeaponBehavior* w = hands->CurrentWeaponBehaviorComponent.get()) return w;
  return gun(*gc, gc->mainGunIndex);
}

bool SidearmSwitch::update(engine::World& world, ScreenTap& tap, float dt) {
  // The button takes the tap when the finger lifts; until the switch shows, it is not tapped
  // again (a second tap would land on the main-gun button that takes its place).
  if ((wait_ -= dt) > 0) return false;
  const GameController* gc = GameController::instance.get();
  const PlayerWeapons* hands = gc ? gc->playerWeapons.get() : nullptr;
  engine::GameObject* button = gc ? gc->seceondryGunButton.get() : nullptr;
  if (!hands || !button || !button->activeInHierarchy() || hands->switching) return false;

  const WeaponBehavior* main = gun(*gc, gc->mainGunIndex);
  if (!main || hands->CurrentWeaponBehaviorComponent.get() != main || !dry(*main)) return false;
  const auto* store = world.service<engine::KeyValueStore>();
  const WeaponBehavior* secondary = gun(*gc, store ? store->getInt("SecondaryWeapon", kDefaultSecondary) : kDefaultSecondary);
  if (!secondary || secondary == main || dry(*secondary)) return false;
  if (!tap.press(world, *button)) return false;
  wait_ = kTapWait;
  return true;
}

bool SidearmSwitch::keepFiring(bool heldLastFrame) {
  const WeaponBehavior* w = inHand();
  return !(w && w->semiAuto && heldLastFrame);
}
