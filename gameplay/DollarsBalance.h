#pragma once
// The player's Dollars on a screen that is not the menu (the end screens of a level): the label
// on this object follows the stored balance while it is shown, so a doubled reward shows at once.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class DollarsBalance : public engine::Component {
 public:
  void onEnable() override { show(); }
  void onUpdate() override { show(); }

  static void reflect(engine::TypeBuilder<DollarsBalance>&) {}

 private:
  void show();
};
