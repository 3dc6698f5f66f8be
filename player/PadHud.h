#pragma once
// The touch controls step aside while a game controller is in use: from its first button or
// tilt they fade out, and a touch (or a key) brings them back. They stay where they are and keep
// their keys, so the controller's buttons still work them.
//
// On the HUD's root; touchControls names its children that are touch controls.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace engine::ui {
class CanvasGroup;
}

class PadHud : public engine::Component {
 public:
  std::vector<std::string> touchControls;
  /// The touch controls are hidden now.
  bool padInUse = false;

  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<PadHud>& t);

 private:
  void show(bool shown);
  std::vector<engine::Ref<engine::ui::CanvasGroup>> groups_;
};
