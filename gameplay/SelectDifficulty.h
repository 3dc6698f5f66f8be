#pragma once
// The difficulty buttons, in the menu's settings and in a level's pause menu: the stored level's
// button is marked; a press stores the new level and, in a level, applies it to the enemies.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class SelectDifficulty : public engine::Component {
 public:
  /// The object with the game controller and its DifficultySettings; empty in the menu.
  engine::Ref<engine::GameObject> gameController;
  engine::Color selected{1.0f, 0.62f, 0.15f, 1.0f};
  engine::Color nonSelected{0.2f, 0.22f, 0.26f, 0.85f};
  /// One image per difficulty level, in level order.
  std::vector<engine::Ref<engine::ui::Image>> difficultyButtonImage;

  void onEnable() override;
  void onClickDifficultyButton(int difficultyLevel);

  static void reflect(engine::TypeBuilder<SelectDifficulty>& t);

 private:
  SceneChecks checks_;
};
