#pragma once
// Lets a scene's button show or hide a panel by binding ("PanelSwitch.Show" with the panel as
// target), for the screen changes that no controller makes itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

class PanelSwitch : public engine::Component {
 public:
  void Show() { gameObject().setActive(true); }
  void Hide() { gameObject().setActive(false); }

  static void reflect(engine::TypeBuilder<PanelSwitch>& t) {
    t.method("Show", &PanelSwitch::Show).method("Hide", &PanelSwitch::Hide);
  }
};
