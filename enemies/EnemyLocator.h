#pragma once
// The floating health bar of an enemy: a widget on the main canvas that follows the enemy on
// screen, shows when a hit changes it and fades away about a second later.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class CameraComponent;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

class EnemyLocator : public engine::Component {
 public:
  /// The bar's template.
  engine::AssetRef healthPanel;
  /// How far above the enemy's position the bar floats.
  float healthPanelOffset = 0.35f;
  engine::Ref<engine::GameObject> HP;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::ui::Image> Bar;
  engine::Ref<engine::ui::CanvasGroup> CG;
  bool isUpdate = false;
  /// No update has happened yet: the first one (the set-up's full bar) stays hidden.
  bool isStar = true;
  engine::Ref<engine::CameraComponent> View;
  float timeToStay = 2;
  float timer = 0;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  void updateBarValue(float value);
  void DestroyHealthBar();
  void changeMainCamera(engine::Ref<engine::CameraComponent> cam);

  static void reflect(engine::TypeBuilder<EnemyLocator>& t);

 private:
  void makeBar();
  void follow();
  void setOpacity(float alpha);
  float opacity() const;
};
