#pragma once
// The camera look on the camera's parent: turns lookX/lookY of the control record (or the drag
// panel's pointer values) into accumulated yaw and pitch, folds in the weapons' view climb
// (recoilX, recoilY), clamps, and applies the result on top of the rotation the object started
// with, smoothly unless the player was just placed.
//
// The player's own settings shape the turn: the look curve (linear, or faster for big swipes),
// a sensitivity per zoom level (the sights pick the level; ControlSettings), and the aim assist
// beside it, which may slow or bend each frame's turn.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/ControlSettings.h"

class AimAssist;
class InputControl;

class SmoothMouseLook : public engine::Component {
 public:
  float sensitivity = 4;
  /// The sensitivity in effect (the sights lower it while zoomed).
  float sensitivityAmt = 4;
  float minimumX = -360, maximumX = 360, minimumY = -85, maximumY = 85;
  /// Accumulated yaw and pitch (pitch positive up), degrees.
  float rotationX = 0, rotationY = 0;
  /// View climb of the weapons, folded in at the limits.
  float recoilX = 0, recoilY = 0;
  float smoothSpeed = 0.35f;
  bool invertVerticalLook = false, dzAiming = false, thirdPerson = false;
  /// Look is applied only while set.
  bool canMouseLook = true;
  /// Take the look values from the drag panel (pointerX, pointerY).
  bool OnUI = false;
  float pointerX = 0, pointerY = 0;
  /// Game time the player was last placed; within 0.1 s of it the look applies at once.
  float playerMovedTime = -10;
  glm::quat originalRotation{1, 0, 0, 0};
  engine::Ref<InputControl> input;
  /// The aim assist that reshapes each turn (the one on this object when not set).
  engine::Ref<AimAssist> aimAssist;
  LookCurve lookCurve = LookCurve::Linear;
  /// The player's look multiplier per zoom level (hip, sights, 3× and 4× scopes).
  float zoomSensitivities[kZoomLevelCount] = {1, 1, 1, 1};

  void onStart() override;
  void onUpdate() override;

  /// sensitivity = stored "Sensitivity" × 2.5 + 0.5; the curve and the per-zoom multipliers are
  /// read again too.
  void updateSensitivity();
  /// The multiplier of a zoom level.
  float zoomSensitivity(ZoomLevel level) const;
  /// The drag panel's movement; the pointer values are a tenth of it.
  void setMouseData(glm::vec2 data);
  void allowAim(bool allow) { canMouseLook = allow; }

  static void reflect(engine::TypeBuilder<SmoothMouseLook>& t);

 private:
  void readControlSettings();
};
