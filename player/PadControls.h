#pragma once
// A game controller's look: the right stick turns the view through the control record's look
// values, as a finger's drag does, and a gyroscope (the controller's, or whatever else feeds the
// input layer's turn rate) turns it by the device's own turn, off, while aiming, or always
// ("GyroAim", ControlSettings). The left stick needs nothing here: it pushes the on-screen
// movement stick, and the buttons and triggers work the player's key bindings, so a controller
// reaches the record through the same controls as a thumb.
//
// On the player's body after the touch layer: it writes the look only while the stick is
// tilted or the device turns (and once more to stop), so a resting controller leaves the look
// to the fingers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/ControlSettings.h"

class InputControl;
class SmoothMouseLook;

class PadControls : public engine::Component {
 public:
  engine::Ref<InputControl> input;
  engine::Ref<SmoothMouseLook> look;
  /// Look value per 1/60 s at full tilt (about 180° a second at the default sensitivity).
  float stickLook = 1.7f;
  /// A stick tilted less than this is at rest.
  float stickRest = 0.15f;
  /// Degrees of view per degree the device turns.
  float gyroScale = 1.0f;
  /// Turn rates below this (radians per second) are the sensor's noise.
  float gyroRest = 0.02f;
  GyroMode gyroMode = GyroMode::Off;

  void onStart() override;
  void onUpdate() override;
  void updateSettings();

  static void reflect(engine::TypeBuilder<PadControls>& t);

 private:
  bool wrote_ = false;
};
