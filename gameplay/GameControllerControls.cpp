// The HUD buttons that the game controller turns into the player's input flags and weapon
// switches, and the hits, head shots and flashbang white-out.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "enemies/SimpleEnemy.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/MobleInputController.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

using engine::GameObject;

namespace {
// Grenade buttons come back after a throw from this level on (the early levels have none).
constexpr int kFirstLevelWithGrenades = 6;
constexpr float kFlashWhiteOutDelay = 2.0f;
constexpr float kReloadPulse = 0.2f;
constexpr float kAutoThrowDelay = 0.15f;
constexpr double kAutoThrowPatience = 2.0;
// The grenade buttons' numbering: 1 the grenade, 2 the flashbang (entries 0 and 1 of grenadeOrder).
constexpr int kGrenadeSlot = 1;
constexpr int kFlashbangSlot = 2;

const char* stockKey(int slot) { return slot == kFlashbangSlot ? "Flashbang" : "Grenades"; }
}  // namespace

InputControl* GameController::controls(const char* operation) {
  MobleInputController* touch = checks_.need(*this, input, "input", operation);
  return touch ? checks_.need(*this, touch->input, "input.input", operation) : nullptr;
}

void GameController::startWeaponSwitch(int weaponIndex, const char* operation) {
  if (PlayerWeapons* pw = checks_.need(*this, playerWeapons, "playerWeapons", operation))
    startRoutine(pw->SelectWeapon(weaponIndex, false, false));
}

void GameController::startMissionOnClick() {
  UIController* hud = checks_.need(*this, ui, "ui", "startMissionOnClick");
  if (!hud) return;
  hud->playClick();
  if (LevelController* lc = level.get()) lc->ChangePlayerPosition();
  startRoutine(hud->showHud());
}

void GameController::onFireBtnDown() {
  if (!isGrenadeSelected) {
    if (InputControl* in = controls("onFireBtnDown")) in->fireHold = true;
    updateAmmoInfo();
    return;
  }
  // Released before the throwable was even drawn, it goes back in the pocket: nothing is spent.
  const PlayerWeapons* pw = playerWeapons.get();
  if (pw && pw->pullGrenadeState) {
    spendThrowable(Globals::isFlashSelected ? kFlashbangSlot : kGrenadeSlot);
    if (Globals::isFlashSelected) invoke("CustomFlashBang", kFlashWhiteOutDelay);
  }
  isGrenadeSelected = false;
  if (MobleInputController* touch = checks_.need(*this, input, "input", "onFireBtnDown")) touch->deselectGrenade();
  startWeaponSwitch(mainGunIndex + 1, "onFireBtnDown");
  if (Globals::currentLevelNumber >= kFirstLevelWithGrenades)
    if (UIController* hud = checks_.need(*this, ui, "ui", "onFireBtnDown")) hud->showGrenadeBtns();
}

// --- Throwable stock ------------------------------------------------------------------------------

// The stored stocks are what the player owns (bought, granted, left from earlier levels); the
// in-level counts follow them every frame, so a purchase or a reward is never overwritten and
// the counters never show another number than the one a throw spends from.
void GameController::readThrowableStock() {
  engine::KeyValueStore* store = checks_.store(*this, "the throwable counters");
  if (!store) return;
  grenadeCount = std::max(0, store->getInt(stockKey(kGrenadeSlot), 0));
  flashCount = std::max(0, store->getInt(stockKey(kFlashbangSlot), 0));
  if (UIController* hud = checks_.need(*this, ui, "ui", "the throwable counters")) {
    hud->updateGrenadeCounter(grenadeCount);
    hud->updateFlashCounter(flashCount);
  }
}

void GameController::spendThrowable(int slot) {
  engine::KeyValueStore* store = checks_.store(*this, "spending a throwable");
  if (!store) return;
  // A stock that cannot be read is kept as it is (the store logs it), not replaced by 0.
  if (const std::optional<int> held = store->readInt(stockKey(slot), 0))
    store->setInt(stockKey(slot), std::max(0, *held - 1));
  readThrowableStock();
}

WeaponBehavior* GameController::armThrowable(int slot, const char* operation) {
  PlayerWeapons* pw = checks_.need(*this, playerWeapons, "playerWeapons", operation);
  if (!pw) return nullptr;
  GameObject* throwable = checks_.entry(*this, pw->grenadeOrder, slot - 1, "playerWeapons.grenadeOrder", operation);
  WeaponBehavior* behavior = throwable ? throwable->getComponent<WeaponBehavior>() : nullptr;
  if (throwable && !behavior)
    checks_.report(*this, "throwable \"" + throwable->name() + "\" carries no WeaponBehavior", operation);
  // The weapon throws only while it holds rounds: it carries exactly the stock in hand.
  if (behavior) behavior->ammo = slot == kFlashbangSlot ? flashCount : grenadeCount;
  return behavior;
}

void GameController::onFireBtnUp() {
  if (InputControl* in = controls("onFireBtnUp")) in->fireHold = false;
}

void GameController::selectBomb(int index) {
  if (index != kGrenadeSlot && index != kFlashbangSlot) {
    checks_.report(*this, "selectBomb takes 1 (grenade) or 2 (flashbang), not " + std::to_string(index), "selectBomb");
    return;
  }
  readThrowableStock();
  // A flashbang or grenade that is not there cannot be taken in hand; the press is ignored.
  if ((index == kFlashbangSlot ? flashCount : grenadeCount) <= 0) return;
  PlayerWeapons* pw = checks_.need(*this, playerWeapons, "playerWeapons", "selectBomb");
  InputControl* in = controls("selectBomb");
  if (!pw || !in) return;
  WeaponBehavior* behavior = armThrowable(index, "selectBomb");
  if (!behavior) return;
  isGrenadeSelected = true;
  Globals::isFlashSelected = index == kFlashbangSlot;
  pw->currentGrenade = index - 1;
  pw->GrenadeWeaponBehaviorComponent = behavior;
  pw->grenadeWeapon = behavior->weaponNumber;
  in->grenadeHold = true;  // the pin is pulled; the throw comes on release
  // With automatic fire there is no fire button to release it: the tap itself throws, once the
  // throwable has had a moment to come up.
  if (UIController* hud = ui.get(); hud && hud->isAutoAim) {
    stopRoutine(autoThrow_);
    autoThrow_ = startRoutine(throwWhenDrawn());
  }
}

engine::Routine GameController::throwWhenDrawn() {
  // The pull waits for a weapon switch in progress to end; the throw follows a moment after it.
  const double giveUp = world().time().time() + kAutoThrowPatience;
  while (isGrenadeSelected && world().time().time() < giveUp) {
    const PlayerWeapons* pw = playerWeapons.get();
    if (pw && pw->pullGrenadeState) break;
    co_await engine::nextFrame();
  }
  co_await engine::wait(kAutoThrowDelay);
  if (isGrenadeSelected) onFireBtnDown();
}

void GameController::throughGrenade(bool status) {
  readThrowableStock();
  if (grenadeCount <= 0) return;
  InputControl* in = controls("throughGrenade");
  if (!in) return;
  if (status) armThrowable(kGrenadeSlot, "throughGrenade");
  in->grenadeHold = status;
  if (!status) spendThrowable(kGrenadeSlot);
}

void GameController::selectMainGun() {
  if (MobleInputController* touch = checks_.need(*this, input, "input", "selectMainGun")) touch->deselectGrenade();
  startWeaponSwitch(mainGunIndex + 1, "selectMainGun");
  checks_.setActive(*this, seceondryGunButton, true, "seceondryGunButton", "selectMainGun");
  checks_.setActive(*this, mainGunBottun, false, "mainGunBottun", "selectMainGun");
}

void GameController::selectSecondaryGun() {
  if (MobleInputController* touch = checks_.need(*this, input, "input", "selectSecondaryGun")) touch->deselectGrenade();
  if (engine::KeyValueStore* store = checks_.store(*this, "selectSecondaryGun"))
    startWeaponSwitch(store->getInt("SecondaryWeapon", 5) + 1, "selectSecondaryGun");
  checks_.setActive(*this, seceondryGunButton, false, "seceondryGunButton", "selectSecondaryGun");
  checks_.setActive(*this, mainGunBottun, true, "mainGunBottun", "selectSecondaryGun");
}

void GameController::reloadWeapon() {
  if (UIController* hud = checks_.need(*this, ui, "ui", "reloadWeapon")) hud->playClick();
  if (InputControl* in = controls("reloadWeapon")) in->reloadPress = true;
  invoke("stopReload", kReloadPulse);
}

void GameController::stopReload() {
  if (InputControl* in = controls("stopReload")) in->reloadPress = false;
}

void GameController::Zooming() {
  FPSPlayer* body = checks_.need(*this, _fpsPlayer, "_fpsPlayer", "Zooming");
  Ironsights* sights = body ? checks_.need(*this, body->IronsightsComponent, "_fpsPlayer.IronsightsComponent", "Zooming")
                            : nullptr;
  if (!sights || sights->reloading) return;
  if (InputControl* in = controls("Zooming")) in->zoomHold = !in->zoomHold;
}

void GameController::Crouch(bool status) {
  if (InputControl* in = controls("Crouch")) in->Crouch(status);
}

void GameController::Jump(bool status) {
  if (InputControl* in = controls("Jump")) in->jumpPress = status;
}

// --- Hits -----------------------------------------------------------------------------------------

void GameController::AddHeadShot() {
  if (UIController* hud = checks_.need(*this, ui, "ui", "AddHeadShot"))
    checks_.setActive(*this, hud->headShotEffect, true, "ui.headShotEffect", "AddHeadShot");
  ++headShots;
}

void GameController::hitEnemy(int damage, engine::Ref<GameObject> enemyObj, glm::vec3 direction) {
  if (LevelController* lc = checks_.need(*this, level, "level", "hitEnemy"))
    if (!lc->allEnemiesActive && !lc->isSaperatelyTriggered) lc->playerEnterInRange(fpsPlayer);
  GameObject* hit = enemyObj.get();
  if (!hit) return;
  if (hit->compareTag("EnemyHead")) AddHeadShot();
  if (SimpleEnemy* enemy = hit->getComponentInParent<SimpleEnemy>()) enemy->takeHit(damage, enemyObj, direction);
}

void GameController::showFlashEffect() {
  checks_.setActive(*this, falseEffectObj, true, "falseEffectObj", "showFlashEffect");
}

void GameController::CustomFlashBang() {
  showFlashEffect();
  if (flashSound.empty()) return;
  engine::AudioSource* source = checks_.need(*this, music, "music", "CustomFlashBang");
  if (!source) return;
  const int pick = world().random().range(0, static_cast<int>(flashSound.size()));
  source->PlayOneShot(flashSound[pick], 1);
}

void GameController::takePlayerDamage(int damageVal) {
  playerHP = std::clamp(playerHP - damageVal, 0, 100);
  if (UIController* hud = checks_.need(*this, ui, "ui", "takePlayerDamage")) hud->updateHealth(playerHP);
  if (playerHP == 0) setGameOver();
}
