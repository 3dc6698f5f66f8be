#pragma once
// One button of the campaign's level selection, and the pulse of its highlight. A level is
// locked past the one after the highest cleared level ("LevelsCleared" + 1), open below it, and
// the next to play at it; pressing an open level makes it the one to play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class LevelBtnController : public engine::Component {
 public:
  int levelNumber = 1;
  /// The lock overlay and the selection highlight.
  engine::Ref<engine::GameObject> locked, selected;
  engine::Ref<engine::ui::Label> levelNoText;
  /// Every level button of the scene, collected when this one is shown.
  std::vector<engine::Ref<LevelBtnController>> levelsButton;
  /// Left as the scene sets it.
  engine::Ref<engine::GameObject> unloacked;

  void onEnable() override;
  void OnClickLevel();
  void updateLevelStatus();

  static void reflect(engine::TypeBuilder<LevelBtnController>& t);

 private:
  int levelsCleared();
  void showLocked(bool isLocked, const char* operation);
  SceneChecks checks_;
};

/// Makes its own image pulse between full and 0.3 alpha while enabled (the level highlight).
class LevelBtnAnimationController : public engine::Component {
 public:
  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<LevelBtnAnimationController>&) {}

 private:
  float target_ = 0.3f;
};
