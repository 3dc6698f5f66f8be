/*
 * Turns the stored selection and stocks into what the pop-up shows, and writes purchases and
 * rewards back. onEnable hides the icons, seeds a new store and then runs checkGunStats, which
 * shows one icon and sets the warning, the start button and the counts. Two numberings meet here:
 * the stored "SelectedGunIndex" is a gun number of the catalogue, while selectedGunIndex is an
 * entry of this pop-up's own list.
 */
#include "frontend/WeaponPopupController.h"
#include "frontend/NoticeTiming.h"

#include <optional>

#include "engine/core/SaturatingAdd.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GunCatalogue.h"
#include "frontend/MainMenuController.h"
#include "gameplay/Globals.h"
#include "gameplay/Money.h"
#include "services/IntegrationManager.h"

namespace {
constexpr int kThrowablePrice = 600;
constexpr int kVideoGrenades = 3;
constexpr int kFirstRunGrenades = 5;
}  // namespace

void WeaponPopupController::onEnable() {
  if (!instance) instance = this;
  // A no-video notice left from before the pop-up was last closed is out of date.
  if (engine::GameObject* notice = noVideoEffect.get()) notice->setActive(false);
  // checkGunStats only turns icons on, so all are turned off first; otherwise the icon of an
  // earlier selection would stay beside the new one.
  for (const auto& icon : gunsIcons)
    if (engine::GameObject* o = icon.get()) o->setActive(false);
  engine::KeyValueStore* store = checks_.store(*this, "opening the gun pop-up");
  // The presence of the key is the marker, not its value, so this runs once per store. It has to
  // come before checkGunStats, which reads the values written here.
  if (store && !store->hasKey("FirstTime")) {
    // The first run selects gun 0, owns gun 7 and starts with five grenades.
    store->setInt("FirstTime", 0);
    store->setInt("SelectedGunIndex", 0);
    store->setInt("Grenades", kFirstRunGrenades);
    store->setInt(gunBoughtKey(kFirstSniperGun), 1);
    store->save();
  }
  checkGunStats();
}

void WeaponPopupController::click() {
  if (MainMenuController* menu = checks_.need(*this, mainMenu, "mainMenu", "the click sound")) menu->playClick();
}

void WeaponPopupController::spendAnimation() {
  if (MainMenuController* menu = checks_.need(*this, mainMenu, "mainMenu", "the spend animation"))
    menu->showSpendCurrencyParticles();
}

void WeaponPopupController::showCount(const engine::Ref<engine::ui::Label>& label, int count, const char* field,
                                      const char* operation) {
  if (engine::ui::Label* l = checks_.need(*this, label, field, operation)) l->setText(std::to_string(count));
}

// Maps the stored gun number to an entry of this list, then shows it. With isSniper false, a
// stored 3 or a missing value becomes gun 7 and entry 0, and gun 8 is entry 1. With isSniper true,
// a stored 8 becomes 0, lower numbers are used as they are, and a missing value stays -1 for no
// gun.
void WeaponPopupController::checkGunStats() {
  engine::KeyValueStore* store = checks_.store(*this, "checkGunStats");
  if (!store) return;
  // Opening a list's pop-up moves the selection into that list.
  const int stored = store->getInt("SelectedGunIndex", -1);
  if (!isSniper) {
    if (stored < kFirstSniperGun) store->setInt("SelectedGunIndex", kFirstSniperGun);
    const int now = store->getInt("SelectedGunIndex", -1);
    if (now == kFirstSniperGun) selectedGunIndex = 0;
    else if (now == kLastGun) selectedGunIndex = 1;
  } else {
    if (stored > kFirstSniperGun - 1) store->setInt("SelectedGunIndex", 0);
    selectedGunIndex = store->getInt("SelectedGunIndex", -1);
  }

  engine::ui::Button* start = checks_.need(*this, startButton, "startButton", "checkGunStats");
  if (selectedGunIndex == -1) {
    if (engine::GameObject* none = checks_.entry(*this, gunsIcons, 0, "gunsIcons", "checkGunStats"))
      none->setActive(true);
    if (start) start->interactable = false;
    checks_.setActive(*this, gunsWarningSign, true, "gunsWarningSign", "checkGunStats");
  } else {
    if (engine::GameObject* icon = checks_.entry(*this, gunsIcons, selectedGunIndex + 1, "gunsIcons", "checkGunStats"))
      icon->setActive(true);
    // Cleared first, because the level check below only turns the sign on. A weak gun warns but
    // leaves the start button usable.
    checks_.setActive(*this, gunsWarningSign, false, "gunsWarningSign", "checkGunStats");
    if (start) start->interactable = true;
    // The first gun is weak from level 3 on, and the first two from level 9 on.
    const int level = Globals::currentLevelNumber;
    // Entries are compared, not gun numbers: at level 5 entry 0 warns and entry 1 does not, and at
    // level 9 both do.
    const bool weak = (level > 2 && selectedGunIndex == 0) || (level >= 9 && selectedGunIndex <= 1);
    if (weak) checks_.setActive(*this, gunsWarningSign, true, "gunsWarningSign", "checkGunStats");
  }

  // Only a negative value locks; a missing one reads as 0. While locked, the count labels keep
  // their old text.
  const bool locked = store->getInt("LevelsCleared", 0) < 0;
  checks_.setActive(*this, grandesLockedBlock, locked, "grandesLockedBlock", "checkGunStats");
  checks_.setActive(*this, grenadesUnlockBlock, !locked, "grenadesUnlockBlock", "checkGunStats");
  if (locked) return;
  showCount(grenadeQuanityText, store->getInt("Grenades", 0), "grenadeQuanityText", "checkGunStats");
  showCount(flashbangQuantityText, store->getInt("Flashbang", 0), "flashbangQuantityText", "checkGunStats");
}

void WeaponPopupController::openGunSelector() {
  click();
  gameObject().setActive(false);
}

// Checks come before changes: the balance, then the stock, then the charge, and only a successful
// charge lets the stock grow. The label shows the new count without reading the store again.
void WeaponPopupController::buyThrowable(const char* key, const engine::Ref<engine::ui::Label>& label,
                                         const char* field, const char* operation) {
  click();
  engine::KeyValueStore* store = checks_.store(*this, operation);
  if (!store) return;
  const int balance = store->getInt("Dollars", 0);
  // A balance of exactly 600 is enough and leaves 0; 599 opens the no-cash panel and changes
  // nothing.
  if (balance < kThrowablePrice) {
    checks_.setActive(*this, noCashPanel, true, "noCashPanel", operation);
    return;
  }
  // A stock that cannot be read is neither paid for nor replaced (the store logs it).
  const std::optional<int> held = store->readInt(key, 0);
  // The order of the two tests matters: an unreadable stock stops the || before addDollars can
  // take the money.
  if (!held || !addDollars(*store, -kThrowablePrice)) return;
  const int count = engine::saturatingAdd(*held, 1);
  store->setInt(key, count);
  store->save();
  if (MainMenuController* menu = checks_.need(*this, mainMenu, "mainMenu", operation)) menu->updateDollarsText();
  spendAnimation();
  showCount(label, count, field, operation);
}

void WeaponPopupController::buyGrenadeOnClick() {
  buyThrowable("Grenades", grenadeQuanityText, "grenadeQuanityText", "buyGrenadeOnClick");
}

void WeaponPopupController::buyFlashbangOnClick() {
  buyThrowable("Flashbang", flashbangQuantityText, "flashbangQuantityText", "buyFlashbangOnClick");
}

// Adds to the stock without touching Dollars, so 5 held plus a video's 3 gives 8. The spend
// animation starts before the store is looked at, so it plays even when the stock cannot be read
// and stays as it is.
void WeaponPopupController::AddGrenade(int amount) {
  spendAnimation();
  engine::KeyValueStore* store = checks_.store(*this, "AddGrenade");
  if (!store) return;
  const std::optional<int> held = store->readInt("Grenades", 0);
  if (!held) return;
  const int count = engine::saturatingAdd(*held, amount);
  store->setInt("Grenades", count);
  store->save();
  showCount(grenadeQuanityText, count, "grenadeQuanityText", "AddGrenade");
}

void WeaponPopupController::addRewardAfterWatchingAd() { AddGrenade(kVideoGrenades); }

// Takes the reference by value, because the routine goes on after its caller has returned and a
// reference parameter could dangle. The object is looked up after the wait, as it may be gone by
// then.
engine::Routine WeaponPopupController::hideLater(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::wait(seconds);
  if (engine::GameObject* o = object.get()) o->setActive(false);
}

void WeaponPopupController::WatchVideo(bool) {
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (!services) return;
  if (!services->HasRewardedVideo()) {
    checks_.setActive(*this, noVideoEffect, true, "noVideoEffect", "WatchVideo");
    startRoutine(hideLater(noVideoEffect, kNoticeSeconds));
    return;
  }
  // The video ends at some later time, when this pop-up may no longer exist; the callback
  // therefore captures nothing and is handed the pop-up by whileAlive.
  services->ShowRewardedVideo(whileAlive(*this, [](WeaponPopupController& p) { p.addRewardAfterWatchingAd(); }));
}

void WeaponPopupController::reflect(engine::TypeBuilder<WeaponPopupController>& t) {
  using P = WeaponPopupController;
  t.field("startButton", &P::startButton)
      .field("gunsWarningSign", &P::gunsWarningSign)
      .field("gunsIcons", &P::gunsIcons)
      .field("selectedGunIndex", &P::selectedGunIndex)
      .field("grenadesUnlockBlock", &P::grenadesUnlockBlock)
      .field("grandesLockedBlock", &P::grandesLockedBlock)
      .field("grenadeQuanityText", &P::grenadeQuanityText)
      .field("flashbangQuantityText", &P::flashbangQuantityText)
      .field("mainMenu", &P::mainMenu)
      .field("noCashPanel", &P::noCashPanel)
      .field("noVideoEffect", &P::noVideoEffect)
      .field("isSniper", &P::isSniper)
      .method("openGunSelector", &P::openGunSelector)
      .method("buyGrenadeOnClick", &P::buyGrenadeOnClick)
      .method("buyFlashbangOnClick", &P::buyFlashbangOnClick)
      .method("WatchVideo", &P::WatchVideo)
      .method("AddGrenade", &P::AddGrenade)
      .method("addRewardAfterWatchingAd", &P::addRewardAfterWatchingAd)
      .method("checkGunStats", &P::checkGunStats);
}
