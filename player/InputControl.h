#pragma once
// The player's control record: flags and axes that the touch layer, the HUD buttons and (on the
// desktop) the keyboard write, and that the player's health, movement and weapon components read
// every frame. Nothing here is saved.
//
// Held flags follow their control; "Press" flags are set while their control is down (or for a
// short pulse) and readers act on the change. Keys write a flag only when they go down or up, so
// a key left alone never overrides what a HUD button set. The keys are the player's bindings
// (ControlSettings): keyboard, mouse buttons and a game controller's buttons alike.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

class InputControl : public engine::Component {
 public:
  // --- Flags the touch controls and the HUD set ----------------------------------------------
  bool fireHold = false;
  bool reloadPress = false;
  bool zoomHold = false;
  bool crouchHold = false;
  bool jumpPress = false;
  bool sprintHold = false;
  bool grenadeHold = false;
  bool selectGrenPress = false;
  bool usePress = false, useHold = false;
  bool selectNextPress = false;

  // --- Flags that exist for the parts that read them; no touch control sets them ---------------
  bool firePress = false;
  bool fireModePress = false;
  bool meleePress = false;
  bool flashlightPress = false;
  bool jumpHold = false;
  bool proneHold = false;
  bool leanLeftHold = false, leanRightHold = false;
  bool selectPrevPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false, selectWeap4Press = false,
       selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false,
       selectWeap9Press = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool helpPress = false, menuPress = false, pausePress = false;
  bool toggleCameraHold = false;
  /// Wheel steps this frame (negative: next weapon).
  float mouseWheel = 0;

  // --- Axes ------------------------------------------------------------------------------------
  /// Joystick (2 × its axes), walk and run buttons.
  float moveX = 0, moveY = 0;
  /// Finger drags, turned into view turns by SmoothMouseLook.
  float lookX = 0, lookY = 0;
  /// A moveY within ±deadzone counts as no forward input for the walker.
  float deadzone = 0.25f;

  // --- Automatic fire and the HUD pieces the record writes ---------------------------------------
  bool AutoShoot = false;
  bool CanShoot = false;
  engine::Ref<engine::GameObject> ShootButton;
  engine::Ref<engine::ui::Label> BulletInfo;
  engine::Ref<engine::ui::Image> BulletFiller;
  engine::Ref<engine::GameObject> PickButton;
  engine::Ref<engine::ui::Label> PickUpName;

  /// Desktop keys go down or up on the record.
  bool keyboardControls = true;

  /// Hands the stored key bindings to the input layer.
  void onStart() override;
  void onUpdate() override;

  // Setters that scene-bound controls call with the control's state.
  void SwitchWeapon(bool value) { selectNextPress = value; }
  void SelectGrenade(bool value) { grenadeHold = value; }
  void Zoom(bool value) { zoomHold = value; }
  void Reload(bool value) { reloadPress = value; }
  void PickWeapon(bool value) { usePress = useHold = value; }
  void Crouch(bool value) { crouchHold = value; }
  void Shoot(bool value) { CanShoot = value; }
  /// Automatic fire on or off; the fire button shows only without it.
  void WeaponOperateState(bool value);
  void StopFire();
  /// "totalInClip/remainingInMag" on BulletInfo and the filler at their ratio.
  void setBulletInfo(int totalInClip, int remainingInMag);
  void ShowPickUpButton(bool value, std::string data);

  static void reflect(engine::TypeBuilder<InputControl>& t);

 private:
  void readKeys();
  double aimKeyDownAt_ = -1;
};
