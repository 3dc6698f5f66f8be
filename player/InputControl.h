#pragma once
// The player's control record: flags and axes that the touch layer and the HUD buttons write and
// the player's health, movement and weapon components read every frame. Nothing here is saved.
// For now it holds the flags the HUD and the touch controls set; the player's own components
// add the rest of the record as they are built.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class InputControl : public engine::Component {
 public:
  bool fireHold = false;
  bool reloadPress = false;
  bool zoomHold = false;
  bool crouchHold = false;
  bool jumpPress = false;
  bool sprintHold = false;
  bool grenadeHold = false;
  float moveX = 0, moveY = 0;
  float lookX = 0, lookY = 0;

  // Setters that scene-bound controls call with the control's state.
  void Crouch(bool value) { crouchHold = value; }
  void Zoom(bool value) { zoomHold = value; }
  void Reload(bool value) { reloadPress = value; }
  void SelectGrenade(bool value) { grenadeHold = value; }

  static void reflect(engine::TypeBuilder<InputControl>& t);
};
