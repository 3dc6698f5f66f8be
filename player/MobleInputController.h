#pragma once
// The touch layer of the player's controls. So far it carries the record it writes and the
// button releases that the HUD's hub calls; the joystick, walk and run buttons and drag look
// are added with the touch controls themselves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/InputControl.h"

class MobleInputController : public engine::Component {
 public:
  /// The player's control record (on the player's body).
  engine::Ref<InputControl> input;

  /// Lets go of the grenade in hand: clearing grenadeHold lets a held grenade fly.
  void deselectGrenade();
  /// The walk button's release: the player stops walking forward.
  void walkBtnUnPressed();
  /// The run button's release: sprinting stops. The ease of moveY back to 0 comes with the
  /// touch controls; for now it stops at once.
  void runBtnUnPressed();

  static void reflect(engine::TypeBuilder<MobleInputController>& t);

 private:
  InputControl* record(const char* operation);
};
