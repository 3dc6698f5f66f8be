#pragma once
// The shop's not-enough-cash panel: back, or a rewarded video for 100 Dollars.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "gameplay/SceneChecks.h"

class NoCahPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> backBtn, watchVideoBtn;
  /// Shown for a moment when no video is available.
  engine::Ref<engine::GameObject> noCashEffect;

  /// The two buttons are wired once, when the panel is first shown: each press acts once,
  /// however often the panel opens.
  void onCreate() override;

  void BackButtonPress();
  void WatchVideoPress();

  static void reflect(engine::TypeBuilder<NoCahPanel>& t);

 private:
  engine::Routine hideLater(float seconds);
  SceneChecks checks_;
};
