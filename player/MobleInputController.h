#pragma once
// The touch layer of the player's controls: the movement joystick, the walk and run buttons and
// free finger drags become move, sprint and look values of the control record; the zoom and
// grenade controls of the HUD toggle and pulse their flags.
//
// The stick writes the move values while it is held or pushed by the movement keys, and zeroes
// them when let go; a stick at rest leaves them to the walk and run buttons. The sprint input is
// held while the stick is pushed all the way or the run button is down, whichever the thumbs
// do: the stick never cancels a held run button, nor the button a full push.
//
// The zoom and run buttons each show a lamp while the sights are up and while the sprint is on,
// read from the player after the frame's work, so a button's picture is always what it does.
//
// Touch look: the last touch that is not on a HUD element steers; its movement, scaled to this
// frame's length, turns the view when it moves more than 0.1 on an axis. A touch that rests,
// lifts or is cancelled gives no look, so the view never drifts under a resting finger.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Joystick.h"
#include "player/InputControl.h"

class MobleInputController : public engine::Component {
 public:
  /// The player's control record (on the player's body).
  engine::Ref<InputControl> input;
  /// The on-screen movement joystick.
  engine::Ref<engine::ui::Joystick> walker;
  /// The stored "Sensitivity" clamped to 0.2 … 1 (1 until start).
  float sensitivity = 1;
  /// Shown while the player is zoomed / while his sprint is on (the HUD's zoom and run buttons).
  engine::Ref<engine::GameObject> zoomLamp, runLamp;

  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onDisable() override;

  void walkBtnPreseed();
  /// The walk button's release: the player stops walking forward.
  void walkBtnUnPressed();
  void runBtnPressed();
  /// The run button's release: sprinting stops and moveY eases to 0 by 5 per second.
  void runBtnUnPressed();
  /// Toggles zoomHold unless a reload is running.
  void zoomBtnOnClick();
  void selectGrenade();
  /// Lets go of the grenade in hand: clearing grenadeHold lets a held grenade fly.
  void deselectGrenade();
  /// A 0.1 s pulse of selectGrenPress.
  void selectNextGrenade();
  /// Ends the selectGrenPress pulse.
  void disableSelectGrenade();
  void updateSensitivity();

  static void reflect(engine::TypeBuilder<MobleInputController>& t);

 private:
  InputControl* record(const char* operation);
  void touchLook(InputControl& r);
  engine::Routine easeMoveYToRest();
  void showLamps(const InputControl& r);
  engine::RoutineHandle runRelease_;
  bool stickInUse_ = false;
  bool runHeld_ = false;
  /// The stick pushed all the way the last time it wrote.
  bool stickRuns_ = false;
};
