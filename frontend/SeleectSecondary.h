#pragma once
// The secondary-weapon chooser of the shop: three buttons, the one of the stored
// "SecondaryWeapon" highlighted (5 is the first button, 6 the second, anything else the third).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class SeleectSecondary : public engine::Component {
 public:
  /// One image per secondary weapon button.
  std::vector<engine::Ref<engine::ui::Image>> buttonImage;
  engine::AssetRef selected, notSelected;

  void onEnable() override { highlight(); }
  void selectSecondary(int index);

  static void reflect(engine::TypeBuilder<SeleectSecondary>& t);

 private:
  void highlight();
  SceneChecks checks_;
};
