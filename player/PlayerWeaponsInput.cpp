// PlayerWeapons: the per-frame inputs: the return after an offhand throw, grenade selection, the
// offhand throw itself, dropping, cycling, number keys and holstering.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/PlayerWeapons.h"

namespace {
// Input-driven switches wait until the level has settled.
constexpr double kLevelSettleTime = 2;
// A throwable brought up by the grenade-select input shows this long.
constexpr float kGrenadeDisplay = 2;
constexpr float kSprintSwitchBlock = 0.44f;
}  // namespace

// Updates last on each call, so a held key fires once until it is released. It sees only the
// frames on which it is called: a key pressed during a switch, while onUpdate skips the inputs,
// fires afterwards if it is still held.
bool PlayerWeapons::edge(bool pressed, bool& last) const {
  const bool fired = pressed && !last;
  last = pressed;
  return fired;
}

int PlayerWeapons::cycleFrom(int step) const {
  const int n = static_cast<int>(weaponOrder.size());
  for (int k = 1; k < n; ++k) {
    // The second modulo keeps the index in range for a step of -1: with 4 slots and slot 0 in
    // hand, k = 1 gives (-1 + 4) % 4 = 3.
    const int i = ((currentWeapon + step * k) % n + n) % n;
    if (i == currentWeapon) break;
    const WeaponBehavior* b = behaviorAt(i);
    if (!b || !b->haveWeapon || !b->cycleSelect) continue;
    // With dropWeapon on, cycling passes over the backup weapon.
    if (dropWeapon && i == backupWeapon) continue;
    return i;
  }
  return -1;
}

void PlayerWeapons::selectNextGrenade() {
  const int n = static_cast<int>(grenadeOrder.size());
  auto usable = [this](int entry) -> WeaponBehavior* {
    engine::GameObject* g = grenadeOrder[entry].get();
    WeaponBehavior* b = g ? g->getComponent<WeaponBehavior>() : nullptr;
    return b && b->haveWeapon && b->ammo > 0 ? b : nullptr;
  };
  if (n == 0) return;
  int chosen = -1;
  for (int k = 1; k <= n && chosen < 0; ++k) {
    // Starts one past the current entry. With 2 entries and entry 0 current, entry 1 is tried and
    // then 0 again, so a lone throwable can be chosen repeatedly.
    const int entry = (currentGrenade + k) % n;
    // Wrapping past the end comes back to entry 0 only when it can be thrown.
    if (entry == 0 && currentGrenade + k >= n && !usable(0)) break;
    if (usable(entry)) chosen = entry;
  }
  if (chosen < 0) return;  // nothing left to throw: the press changes nothing
  currentGrenade = chosen;
  WeaponBehavior* b = usable(chosen);
  GrenadeWeaponBehaviorComponent = b;
  grenadeWeapon = b->weaponNumber;
  // Saved before startSelect, since the switch makes the throwable the current weapon.
  // displayingGrenade is also set first, which keeps the switch silent.
  prevWepToGrenIndex = currentWeapon;
  displayingGrenade = true;
  grenDisplayTime = now();
  startSelect(grenadeWeapon, true, false);
  startRoutine(DisplayGrenadeSwitch());
}

void PlayerWeapons::onUpdate() {
  engine::Time& time = world().time();
  auto* holderSound = [this]() -> engine::AudioSource* {
    const auto sources = gameObject().getComponents<engine::AudioSource>();
    return sources.size() > 1 ? sources[1] : nullptr;
  }();
  // A stopped clock skips the whole update. The flag makes Pause and UnPause run once per stop
  // instead of on each frame.
  if (time.timeScale() <= 0) {
    if (holderSound && !secondSourcePaused_) holderSound->Pause();
    secondSourcePaused_ = true;
    return;
  }
  if (secondSourcePaused_) {
    if (holderSound) holderSound->UnPause();
    secondSourcePaused_ = false;
  }
  const float t = now();
  switching = isSwitching();
  if (displayingGrenade && t > grenDisplayTime + kGrenadeDisplay) displayingGrenade = false;
  sprintSwitching = t < sprintSwitchTime + kSprintSwitchBlock;
  if (time.timeSinceLevelLoad() <= kLevelSettleTime) return;

  // Placed above the guards below, so the return after a throw isn't held up by running, shooting
  // or a missing input record.
  if (grenadeThrownState) {
    // The flags go first: the switch refuses to run while a pull is marked as in progress.
    pullGrenadeState = false;
    grenadeThrownState = false;
    offhandThrowActive = false;
    startSelect(prevWepToGrenIndex, false, true);
  }
  if (!input_) findReferences();
  InputControl* in = input_.get();
  if (!in) return;
  const WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  // The fallbacks keep a rig without a walker or body usable: it counts as grounded, not running
  // and with 1 hit point. The shooting flag blocks input only while the player is alive.
  const bool alive = !playerObj || body_.getFloat("hitPoints", 1) > 0;
  if ((!walker_.getBool("grounded", true) && walker_.getBool("canRun")) || switching ||
      in->toggleCameraHold || (current && current->shooting && alive))
    return;
  updateInputs(*in);
}

// Handles at most one action per call, and the order of the branches is their priority. In the
// combined conditions edge comes first, so a press is recorded even when a later test refuses it.
void PlayerWeapons::updateInputs(InputControl& in) {
  if (edge(in.selectGrenPress, lastGrenPress_) && !displayingGrenade) {
    selectNextGrenade();
    return;
  }

  WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  const WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
  // grenadeHold stays true while held, so pullGrenadeState is what stops each further frame from
  // starting another throw. A throwable already in hand is excluded.
  if (currentWeapon != grenadeWeapon && grenade && grenade->ammo > 0 && !displayingGrenade && in.grenadeHold &&
      !pullGrenadeState) {
    if (current) current->CancelWeaponPull(false);
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    startSelect(grenadeWeapon, true, false);
    // Set only after startSelect, because SelectWeapon gives up when it finds this flag set.
    pullGrenadeState = true;
    return;
  }

  if (edge(in.dropPress, lastDrop_) && dropWeapon && !walker_.getBool("canRun") && !pullGrenadeState &&
      current && current->droppable) {
    DropWeapon(currentWeapon);
    return;
  }

  const float wheel = in.mouseWheel;
  const bool next = edge(in.selectNextPress, lastNext_) || wheel < 0;
  const bool prev = edge(in.selectPrevPress, lastPrev_) || wheel > 0;
  // Next wins when both arrive in one frame, and handling ends here even if cycleFrom finds
  // nothing.
  if (next || prev) {
    if (const int i = cycleFrom(next ? 1 : -1); i >= 0) startSelect(i, false, false);
    return;
  }
  const bool numbers[9] = {in.selectWeap1Press, in.selectWeap2Press, in.selectWeap3Press,
                           in.selectWeap4Press, in.selectWeap5Press, in.selectWeap6Press,
                           in.selectWeap7Press, in.selectWeap8Press, in.selectWeap9Press};
  for (int n = 1; n <= 9; ++n) {
    // Key n selects slot n, so with 4 slots keys 1 to 3 work and the rest are ignored.
    if (edge(numbers[n - 1], lastNumber_[n - 1]) && n < static_cast<int>(weaponOrder.size()) && n != currentWeapon) {
      startSelect(n, false, false);
      return;
    }
  }
  if (edge(in.holsterPress, lastHolster_) && currentWeapon != 0) startSelect(0, false, false);
}
