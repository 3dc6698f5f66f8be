#pragma once
// The scene's table of enemy values per difficulty level, on the game controller's object. The
// table and its application to the enemies come with the difficulty work; for now the scene
// start's call is received and reported.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class DifficultySettings : public engine::Component {
 public:
  /// Would write row difficultyLevel into every enemy of the scene; not available yet.
  void setDifficulty(int difficultyLevel);

  static void reflect(engine::TypeBuilder<DifficultySettings>& t) {
    t.method("setDifficulty", &DifficultySettings::setDifficulty);
  }
};
