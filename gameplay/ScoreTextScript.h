#pragma once
// A text in the world that rises one unit a second and fades out over fadeTime, then goes away.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class ScoreTextScript : public engine::Component {
 public:
  float fadeTime = 1;
  /// Game time at start.
  double startTime = 0;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<ScoreTextScript>& t) {
    t.field("fadeTime", &ScoreTextScript::fadeTime).field("startTime", &ScoreTextScript::startTime);
  }
};
