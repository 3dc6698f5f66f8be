#include "gameplay/ScoreTextScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

void ScoreTextScript::onStart() { startTime = world().time().time(); }

void ScoreTextScript::onUpdate() {
  transform().translate({0, world().time().deltaTime(), 0}, true);
  // A fade time of zero or less fades at once rather than dividing by zero.
  const double elapsed = world().time().time() - startTime;
  const float alpha = fadeTime > 0 ? static_cast<float>(1.0 - elapsed / fadeTime) : 0.f;
  if (auto* label = gameObject().getComponent<engine::ui::Label>()) label->color = {1, 1, 1, alpha};
  if (alpha <= 0) world().destroy(gameObject());
}
