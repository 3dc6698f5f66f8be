// The Dollars balance of the main menu: its display, the spend and earn animations, the welcome
// reward and the rewarded videos for free cash and free grenades.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Tweener.h"
#include "frontend/CoinBurst.h"
#include "frontend/NoticeTiming.h"
#include "frontend/MainMenuController.h"
#include "frontend/WeaponPopupController.h"
#include "gameplay/Money.h"
#include "services/IntegrationManager.h"

namespace {
constexpr int kBurstCoins = 15;
constexpr int kVideoCash = 100;
constexpr float kFlightSeconds = 0.5f;
// Where the flying label lands: over the balance at the top right of the 1280 x 720 canvas.
constexpr glm::vec3 kBalancePosition{500, 323, 0};
}  // namespace

void MainMenuController::updateDollarsText() {
  engine::KeyValueStore* store = checks_.store(*this, "updateDollarsText");
  dollars = store ? store->getInt("Dollars", 0) : 0;
  if (engine::ui::Label* text = checks_.need(*this, totalDollarsText, "totalDollarsText", "updateDollarsText"))
    text->setText(std::to_string(dollars));
}

void MainMenuController::showSpendCurrencyParticles() {
  if (CoinBurst* burst = checks_.need(*this, spendCurrenyParticles, "spendCurrenyParticles", "the coin burst"))
    burst->Emit(kBurstCoins);
  if (engine::GameObject* balance = checks_.need(*this, currencyParent, "currencyParent", "the coin burst")) {
    balance->transform().setLocalScale(glm::vec3(0.5f));
    engine::ui::tweenScale(*balance, glm::vec3(1.0f), 0.2f, engine::ui::Ease::EaseOutBack);
  }
}

engine::Routine MainMenuController::showAddCurrencyParticles(int amountToAd, float startWait) {
  if (startWait > 0) co_await engine::wait(startWait);
  if (engine::GameObject* label = checks_.need(*this, currencyToAdObj, "currencyToAdObj", "the earn animation")) {
    if (auto* text = label->getComponentInChildren<engine::ui::Label>(engine::FindOptions{true, true}))
      text->setText(std::to_string(amountToAd));
    else
      checks_.report(*this, "currencyToAdObj has no label", "the earn animation");
    // Each credit flies from the label's own place; after the first one it would otherwise
    // start where the last one landed and not move at all.
    label->transform().setLocalPosition(creditLabelHome_);
    label->transform().setLocalScale(glm::vec3(1.5f));
    engine::ui::tweenScale(*label, glm::vec3(1.0f), kFlightSeconds);
    label->setActive(true);
    engine::ui::tweenLocalPosition(*label, kBalancePosition, kFlightSeconds, engine::ui::Ease::EaseInBack);
  }
  co_await engine::wait(kFlightSeconds);
  showSpendCurrencyParticles();
  show(currencyToAdObj, false, "currencyToAdObj", "the earn animation");
  // Read at the end, so two credits that overlap both count.
  if (engine::KeyValueStore* store = checks_.store(*this, "the earn animation")) {
    addDollars(*store, amountToAd);
    store->save();
  }
  updateDollarsText();
}

void MainMenuController::addRewardAfterWatchingAd() { startRoutine(showAddCurrencyParticles(kVideoCash, 0)); }

void MainMenuController::takeStartCashOnClick() {
  playClick();
  if (engine::KeyValueStore* store = checks_.store(*this, "takeStartCashOnClick")) {
    store->setInt("StartCashAwarded", 1);
    store->save();
  }
  show(welcomeMsgObj, false, "welcomeMsgObj", "takeStartCashOnClick");
  startRoutine(showAddCurrencyParticles(welcomeReward, 0));
}

void MainMenuController::watchVideoOnClick(const std::string& str) {
  analytics("FreeCashButton");
  buttonName = str;
  playClick();
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (services && services->HasRewardedVideo()) {
    show(rewardAdPopup, true, "rewardAdPopup", "watchVideoOnClick");
    return;
  }
  show(notVideo, true, "notVideo", "watchVideoOnClick");
  startRoutine(hideLater(notVideo, kNoticeSeconds));
}

void MainMenuController::WatchAd() {
  engine::logInfo("MainMenuController.WatchAd: " + buttonName);
  playClick();
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (!services) {
    checks_.report(*this, "there is no IntegrationManager", "WatchAd");
    return;
  }
  if (buttonName == "Grenade") {
    services->ShowRewardedVideo([] {
      if (WeaponPopupController* popup = WeaponPopupController::instance.get()) popup->addRewardAfterWatchingAd();
    });
  } else {
    services->ShowRewardedVideo(whileAlive(*this, [](MainMenuController& m) { m.addRewardAfterWatchingAd(); }));
  }
}
