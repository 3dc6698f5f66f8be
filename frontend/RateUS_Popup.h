#pragma once
// The rate-us reminder. It lives for the whole run of the application: one second after it is
// made it reminds the player (never on the very first launch), and the menu's rate-us button
// brings it up on every (displayPopupAfter + 1)-th press until the game is rated.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class RateUS_Popup : public engine::Component {
 public:
  static inline engine::Ref<RateUS_Popup> instance;
  int displayPopupAfter = 3;
  engine::Ref<engine::GameObject> popUp;
  /// Presses of the menu's rate-us button in this run since the reminder last showed.
  int rateUScount = 0;

  void onCreate() override;

  void CheckRateUS();
  void btnRateClick();
  void btnNoClick();
  void SetGameAsRated();
  void Defaultpopup();

  static void reflect(engine::TypeBuilder<RateUS_Popup>& t);

 private:
  void showReminder(const char* operation);
  SceneChecks checks_;
};
