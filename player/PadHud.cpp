/*
 * Switches the touch controls' alpha between 0 and 1 when the last used device changes to or from
 * a controller, through groups collected once at start.
 */
#include "player/PadHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

void PadHud::onStart() {
  // A group of its own on each, multiplied with any other fading (the scope's), never fighting it.
  for (const std::string& name : touchControls) {
    if (engine::GameObject* o = gameObject().findChild(name)) groups_.emplace_back(&o->addComponent<engine::ui::CanvasGroup>());
    else engine::logWarning("PadHud on " + gameObject().name() + ": no child \"" + name + "\"; skipped");
  }
}

void PadHud::onUpdate() {
  const engine::Input* in = world().system<engine::Input>();
  const bool pad = in && in->lastDevice() == engine::InputDevice::Pad;
  // Alpha is written only on a change, not every frame.
  if (pad != padInUse) show(!pad);
  padInUse = pad;
}

void PadHud::onDisable() {
  // No update runs while disabled, so hidden controls are shown here; clearing the flag lets the
  // next update hide them again.
  if (padInUse) show(true);
  padInUse = false;
}

void PadHud::show(bool shown) {
  for (auto& g : groups_)
    if (engine::ui::CanvasGroup* group = g.get()) group->alpha = shown ? 1.f : 0.f;
}

void PadHud::reflect(engine::TypeBuilder<PadHud>& t) {
  t.field("touchControls", &PadHud::touchControls).field("padInUse", &PadHud::padInUse);
}
