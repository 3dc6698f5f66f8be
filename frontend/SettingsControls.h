#pragma once
// The settings screens' graphics quality buttons and aiming-sensitivity slider. Both take
// effect at once and are remembered in the store ("SelectedQuality", "Sensitivity").
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "gameplay/SceneChecks.h"

class SelectQuality : public engine::Component {
 public:
  engine::Color selected{1.0f, 0.62f, 0.15f, 1.0f};
  engine::Color notSelected{0.2f, 0.22f, 0.26f, 0.85f};
  /// One image per quality level, in quality-level order.
  std::vector<engine::Ref<engine::ui::Image>> buttonImage;

  void onEnable() override { apply(); }
  void onClickQualityButton(int quality);

  static void reflect(engine::TypeBuilder<SelectQuality>& t);

 private:
  void apply();
  SceneChecks checks_;
};

class SelectSensitivity : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> sensitivityslider;

  void onStart() override;
  void OnSensitivityValueChanged();

  static void reflect(engine::TypeBuilder<SelectSensitivity>& t);

 private:
  SceneChecks checks_;
};
