/*
 * Handles the two buttons of the panel. Back closes it; watch asks for a rewarded video and hands
 * the reward to the main menu from the video's callback. When no video is ready, a notice goes up
 * instead and a routine takes it down after kNoticeSeconds.
 */
#include "frontend/NoCahPanel.h"
#include "frontend/NoticeTiming.h"

#include "engine/core/World.h"
#include "frontend/MainMenuController.h"
#include "services/IntegrationManager.h"

void NoCahPanel::onCreate() {
  if (engine::ui::Button* back = checks_.need(*this, backBtn, "backBtn", "wiring the no-cash panel"))
    back->onClick.addListener([this] { BackButtonPress(); });
  if (engine::ui::Button* watch = checks_.need(*this, watchVideoBtn, "watchVideoBtn", "wiring the no-cash panel"))
    watch->onClick.addListener([this] { WatchVideoPress(); });
}

void NoCahPanel::BackButtonPress() {
  // A notice still up would otherwise greet the player the next time the panel opens.
  if (engine::GameObject* notice = noCashEffect.get()) notice->setActive(false);
  gameObject().setActive(false);
}

engine::Routine NoCahPanel::hideLater(float seconds) {
  // The reference is resolved after the wait, not before it, because the notice may have been
  // destroyed in the meantime.
  co_await engine::wait(seconds);
  if (engine::GameObject* notice = noCashEffect.get()) notice->setActive(false);
}

void NoCahPanel::WatchVideoPress() {
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (services && services->HasRewardedVideo()) {
    services->ShowRewardedVideo([] {
      // The menu is looked up when the callback runs, so no pointer to it has to stay valid while
      // the video plays.
      if (MainMenuController* menu = MainMenuController::instance.get()) menu->addRewardAfterWatchingAd();
    });
    // Leaving here keeps the notice for the case without a video.
    return;
  }
  checks_.setActive(*this, noCashEffect, true, "noCashEffect", "WatchVideoPress");
  startRoutine(hideLater(kNoticeSeconds));
}

void NoCahPanel::reflect(engine::TypeBuilder<NoCahPanel>& t) {
  t.field("backBtn", &NoCahPanel::backBtn)
      .field("watchVideoBtn", &NoCahPanel::watchVideoBtn)
      .field("noCashEffect", &NoCahPanel::noCashEffect)
      .method("BackButtonPress", &NoCahPanel::BackButtonPress)
      .method("WatchVideoPress", &NoCahPanel::WatchVideoPress);
}
