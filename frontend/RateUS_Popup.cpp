/*
 * Decides when the rating reminder shows, from two stored flags and a press counter. The first
 * instance stays and later copies destroy themselves. One second after creation Defaultpopup()
 * either marks the first launch or asks for the reminder; CheckRateUS() asks for it by counting
 * presses. Both go through showReminder(), and both stay quiet once "isRated" is set.
 */
#include "frontend/RateUS_Popup.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ModalQueue.h"
#include "frontend/WebPages.h"
#include "services/IntegrationManager.h"

void RateUS_Popup::onCreate() {
  // A second copy leaves before it schedules anything, so there is one timed reminder and one
  // press count.
  if (instance && instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  instance = this;
  if (gameObject().parent()) checks_.report(*this, "not on a root object", "keeping the reminder across scenes");
  else world().dontDestroyOnLoad(gameObject());
  invoke("Defaultpopup", 1.0f);
}

void RateUS_Popup::Defaultpopup() {
  engine::KeyValueStore* store = checks_.store(*this, "Defaultpopup");
  if (!store) return;
  // An absent flag reads as 0: the first launch stores 1 and leaves without a reminder, and later
  // launches go on to the rating check.
  if (store->getInt("isPlayedOnce", 0) != 1) {
    store->setInt("isPlayedOnce", 1);
    store->save();
    return;
  }
  if (store->getInt("isRated", 0) == 0) showReminder("Defaultpopup");
}

void RateUS_Popup::showReminder(const char* operation) {
  // It waits its turn behind any other pop-up, such as the welcome reward.
  if (engine::GameObject* reminder = checks_.need(*this, popUp, "popUp", operation))
    engine::ui::openModal(*this, *reminder);
}

void RateUS_Popup::CheckRateUS() {
  engine::KeyValueStore* store = checks_.store(*this, "CheckRateUS");
  if (!store || store->getInt("isRated", 0) != 0) return;
  // With displayPopupAfter at 3, three presses bring the count to 3; the fourth makes it 4, which
  // resets it and shows the reminder.
  if (++rateUScount > displayPopupAfter) {
    rateUScount = 0;
    showReminder("CheckRateUS");
  }
}

void RateUS_Popup::btnRateClick() {
  openWebPage(*this, WebPage::ThisAppStorePage);
  checks_.setActive(*this, popUp, false, "popUp", "btnRateClick");
  // Opening the store page counts as rating; whether the player really rated is not checked.
  SetGameAsRated();
}

void RateUS_Popup::btnNoClick() { checks_.setActive(*this, popUp, false, "popUp", "btnNoClick"); }

void RateUS_Popup::SetGameAsRated() {
  // Without an IntegrationManager the flag is not written, so reminders go on.
  if (!IntegrationManager::Instance) return;
  if (engine::KeyValueStore* store = checks_.store(*this, "SetGameAsRated")) {
    store->setInt("isRated", 1);
    store->save();
  }
}

void RateUS_Popup::reflect(engine::TypeBuilder<RateUS_Popup>& t) {
  t.field("displayPopupAfter", &RateUS_Popup::displayPopupAfter)
      .field("popUp", &RateUS_Popup::popUp)
      .field("rateUScount", &RateUS_Popup::rateUScount)
      .method("CheckRateUS", &RateUS_Popup::CheckRateUS)
      .method("btnRateClick", &RateUS_Popup::btnRateClick)
      .method("btnNoClick", &RateUS_Popup::btnNoClick)
      .method("SetGameAsRated", &RateUS_Popup::SetGameAsRated)
      .method("Defaultpopup", &RateUS_Popup::Defaultpopup);
}
