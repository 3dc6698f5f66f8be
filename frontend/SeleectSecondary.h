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
  /// The buttons' colours: the chosen one in the accent, the others as plain buttons, so an
  /// unchosen one never reads as lit.
  engine::Color selectedColor{0.93f, 0.52f, 0.16f, 1.0f};
  engine::Color notSelectedColor{0.2f, 0.25f, 0.31f, 0.96f};

  void onEnable() override { highlight(); }
  void selectSecondary(int index);

  static void reflect(engine::TypeBuilder<SeleectSecondary>& t);

 private:
  void highlight();
  SceneChecks checks_;
};
