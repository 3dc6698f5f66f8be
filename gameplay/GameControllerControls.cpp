// The HUD buttons that the game controller turns into the player's input flags and weapon
// switches, and the hits, head shots and flashbang white-out.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "enemies/EnemyBase.h"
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
  if (Globals::isFlashSelected) {
    --flashCount;
    if (engine::KeyValueStore* store = checks_.store(*this, "onFireBtnDown")) store->setInt("Flashbang", flashCount);
    if (UIController* hud = checks_.need(*this, ui, "ui", "onFireBtnDown")) hud->updateFlashCounter(flashCount);
    invoke("CustomFlashBang", kFlashWhiteOutDelay);
  }
  isGrenadeSelected = false;
  if (MobleInputController* touch = checks_.need(*this, input, "input", "onFireBtnDown")) touch->deselectGrenade();
  startWeaponSwitch(mainGunIndex + 1, "onFireBtnDown");
  if (Globals::currentLevelNumber >= kFirstLevelWithGrenades)
    if (UIController* hud = checks_.need(*this, ui, "ui", "onFireBtnDown")) hud->showGrenadeBtns();
}

void GameController::onFireBtnUp() {
  if (InputControl* in = controls("onFireBtnUp")) in->fireHold = false;
}

void GameController::selectBomb(int index) {
  if (index != 1 && index != 2) {
    checks_.report(*this, "selectBomb takes 1 (grenade) or 2 (flashbang), not " + std::to_string(index), "selectBomb");
    return;
  }
  // A flashbang or grenade that is not there cannot be taken in hand; the press is ignored.
  if (index == 2 && flashCount <= 0) return;
  if (index == 1 && grenadeCount == 0) return;
  PlayerWeapons* pw = checks_.need(*this, playerWeapons, "playerWeapons", "selectBomb");
  InputControl* in = controls("selectBomb");
  if (!pw || !in) return;
  GameObject* throwable = checks_.entry(*this, pw->grenadeOrder, index - 1, "playerWeapons.grenadeOrder", "selectBomb");
  WeaponBehavior* behavior = throwable ? throwable->getComponent<WeaponBehavior>() : nullptr;
  if (throwable && !behavior)
    checks_.report(*this, "throwable \"" + throwable->name() + "\" carries no WeaponBehavior", "selectBomb");
  if (!behavior) return;
  isGrenadeSelected = true;
  Globals::isFlashSelected = index == 2;
  pw->currentGrenade = index - 1;
  pw->GrenadeWeaponBehaviorComponent = behavior;
  pw->grenadeWeapon = behavior->weaponNumber;
  in->grenadeHold = true;  // the pin is pulled; the throw comes on release
}

void GameController::throughGrenade(bool status) {
  engine::KeyValueStore* store = checks_.store(*this, "throughGrenade");
  if (!store) return;
  const int stock = store->getInt("Grenades", 0);
  if (stock <= 0) return;
  InputControl* in = controls("throughGrenade");
  if (!in) return;
  in->grenadeHold = status;
  if (!status) store->setInt("Grenades", stock - 1);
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
  if (EnemyBase* enemy = hit->getComponentInParent<EnemyBase>()) enemy->takeHit(damage, enemyObj, direction);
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
