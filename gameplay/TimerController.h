#pragma once
// The objective countdown on the HUD's timer object: shown, it counts totalTime seconds of game
// time down, showing the whole seconds left; at the end it runs its expiry once (the bomb goes
// off, or the hostages burn) and stops.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class GameController;

class TimerController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> timerText;
  int totalTime = 15;
  float timeLeft = 0;
  int tempTime = 0;
  int previousTime = 0;
  engine::Ref<GameController> gc;
  /// Shown after the seconds.
  std::string addtionalText;
  /// What the end does: true detonates the bomb, false burns the hostages.
  bool detonateBomb = false;

  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<TimerController>& t);

 private:
  void showText(const std::string& text);
  bool expired_ = false;
  SceneChecks checks_;
};
