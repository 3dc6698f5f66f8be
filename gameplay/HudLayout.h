#pragma once
// Puts the HUD's touch controls where the player's layout in use says (TouchLayout.h): when the
// HUD comes on screen and whenever the screen changes size, arranged under the placement rules
// for that screen. The left fire button, when the layout has it, shows with the fire button, and
// either one held keeps the gun firing.
//
// On the HUD's control root (HudRoot), below the HUD object that holds the fixed items too.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"
#include "gameplay/TouchControlSet.h"

class HudLayout : public engine::Component {
 public:
  void onEnable() override { applyStored(); }
  void onUpdate() override;

  /// Reads the layout in use from the store and shows it.
  void applyStored();
  /// A fire button let go: the gun stops only when no thumb is left on a fire button.
  void fireReleased();
  /// The layout as it stands on screen now.
  const TouchLayout& arranged() const { return arranged_; }

  static void reflect(engine::TypeBuilder<HudLayout>& t);

 private:
  void followFire();

  TouchControlSet set_;
  TouchLayout layout_;
  TouchLayout arranged_;
  glm::vec2 canvas_{0.0f};
  SceneChecks checks_;
};
