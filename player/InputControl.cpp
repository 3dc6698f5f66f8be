/*
 * Turns key events into flags on the shared control record and updates the HUD pieces tied to it.
 * onStart() applies the stored bindings before readKeys() polls them by action name each frame.
 * HUD callbacks write the same flags, so the last writer wins. The remaining methods push state
 * the other way, from the game to the fire button, the ammunition display and the pick-up prompt,
 * and each skips a HUD piece that is not set.
 */
#include "player/InputControl.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/Globals.h"
#include "player/ControlSettings.h"

namespace {

// The desktop build's keys and the flag each one holds down: the rebindable actions by their
// names (ControlSettings), the rest fixed. The trigger, the gun switch, the grenades and pause
// are not here: those actions work the HUD's own buttons (the HUD template names them as the
// buttons' keys), so a key offers only what the screen offers and goes through the same
// operations.
struct KeyFlag {
  // Looked up in the input layer each frame, either as an action name such as "jump" or as a plain
  // key such as "x".
  const char* key;
  // A pointer to member, so one loop can write different flags of the record.
  bool InputControl::*flag;
};
// "use" is listed twice because one key drives two flags: usePress for readers that act on the
// change and useHold for those that need the key kept down. A key added here needs no further
// code, provided its flag is a plain bool that is true while the key is down.
constexpr KeyFlag kKeys[] = {
    {"jump", &InputControl::jumpPress},  {"crouch", &InputControl::crouchHold}, {"reload", &InputControl::reloadPress},
    {"use", &InputControl::usePress},    {"use", &InputControl::useHold},       {"x", &InputControl::fireModePress},
    {"v", &InputControl::meleePress},    {"f", &InputControl::flashlightPress}, {"b", &InputControl::bulletTimePress},
    {"h", &InputControl::holsterPress},
};

// An aim key let go after this long was held to aim, and the sights come down with it; a
// shorter press toggles them, as the HUD's aim button does.
constexpr double kAimHoldTime = 0.3;

}  // namespace

// Without an input system there is nothing to bind, and readKeys() likewise does nothing.
void InputControl::onStart() {
  if (auto* input = world().system<engine::Input>())
    controls::applyBindings(world().service<engine::KeyValueStore>(), *input);
}

// keyboardControls is tested every frame, so keys can be switched on or off while the game runs.
void InputControl::onUpdate() {
  if (keyboardControls) readKeys();
}

// Acts on key edges rather than on the key's state. Writing the state every frame would clear a
// flag that a HUD button is holding.
void InputControl::readKeys() {
  const engine::Input* input = world().system<engine::Input>();
  if (!input) return;
  for (const KeyFlag& k : kKeys) {
    // Down and up are tested separately, so a key pressed and released within one frame ends with
    // its flag false.
    if (input->keyDown(k.key)) this->*k.flag = true;
    if (input->keyUp(k.key)) this->*k.flag = false;
  }
  // Unscaled time keeps the hold threshold the same for the player's finger when the game runs in
  // slow motion.
  const double now = world().time().unscaledTime();
  // The press toggles at once and the release decides whether it stays. Sights raised at 10.0 s
  // remain up if the key is let go at 10.2 s, but come down if it is let go at 10.5 s.
  if (input->keyDown("aim")) {
    zoomHold = !zoomHold;
    aimKeyDownAt_ = now;
  }
  // zoomHold is tested too, so a long press that lowered the sights changes nothing on release.
  if (input->keyUp("aim") && zoomHold && now - aimKeyDownAt_ >= kAimHoldTime) zoomHold = false;
}

// The mode changes even when no fire button is set.
void InputControl::WeaponOperateState(bool value) {
  AutoShoot = value;
  if (engine::GameObject* button = ShootButton.get()) button->setActive(!value);
}

// Automatic and manual fire use different permission flags: a global one and this record's own.
// Just the flag of the current mode is cleared, so AutoShoot must already hold the right mode when
// this is called.
void InputControl::StopFire() {
  if (AutoShoot) Globals::canShoot = false;
  else CanShoot = false;
}

// The cast to float matters, as two ints would divide to 0 for any partly used clip. With 15 and
// 30 the label reads "15/30" and the bar is half full; 40 and 30 would give 1.33, which the clamp
// holds at 1.
void InputControl::setBulletInfo(int totalInClip, int remainingInMag) {
  if (engine::ui::Label* label = BulletInfo.get())
    label->text = std::to_string(totalInClip) + "/" + std::to_string(remainingInMag);
  // An empty magazine size shows an empty bar rather than dividing by zero.
  if (engine::ui::Image* bar = BulletFiller.get())
    bar->setFillAmount(remainingInMag > 0 ? std::clamp(static_cast<float>(totalInClip) / remainingInMag, 0.0f, 1.0f)
                                          : 0.0f);
}

// The label's text is replaced when hiding as well as when showing, so the caller's string takes
// effect in both cases.
void InputControl::ShowPickUpButton(bool value, std::string data) {
  if (engine::GameObject* button = PickButton.get()) button->setActive(value);
  if (engine::ui::Label* label = PickUpName.get()) label->text = std::move(data);
}

// The strings are the names under which the members are registered, so renaming a C++ member must
// not change its string if anything refers to it by name. The methods listed are the ones HUD
// controls can be bound to.
void InputControl::reflect(engine::TypeBuilder<InputControl>& t) {
  t.field("fireHold", &InputControl::fireHold)
      .field("reloadPress", &InputControl::reloadPress)
      .field("zoomHold", &InputControl::zoomHold)
      .field("crouchHold", &InputControl::crouchHold)
      .field("jumpPress", &InputControl::jumpPress)
      .field("sprintHold", &InputControl::sprintHold)
      .field("grenadeHold", &InputControl::grenadeHold)
      .field("selectGrenPress", &InputControl::selectGrenPress)
      .field("usePress", &InputControl::usePress)
      .field("useHold", &InputControl::useHold)
      .field("selectNextPress", &InputControl::selectNextPress)
      .field("firePress", &InputControl::firePress)
      .field("fireModePress", &InputControl::fireModePress)
      .field("meleePress", &InputControl::meleePress)
      .field("flashlightPress", &InputControl::flashlightPress)
      .field("jumpHold", &InputControl::jumpHold)
      .field("proneHold", &InputControl::proneHold)
      .field("leanLeftHold", &InputControl::leanLeftHold)
      .field("leanRightHold", &InputControl::leanRightHold)
      .field("selectPrevPress", &InputControl::selectPrevPress)
      .field("selectWeap1Press", &InputControl::selectWeap1Press)
      .field("selectWeap2Press", &InputControl::selectWeap2Press)
      .field("selectWeap3Press", &InputControl::selectWeap3Press)
      .field("selectWeap4Press", &InputControl::selectWeap4Press)
      .field("selectWeap5Press", &InputControl::selectWeap5Press)
      .field("selectWeap6Press", &InputControl::selectWeap6Press)
      .field("selectWeap7Press", &InputControl::selectWeap7Press)
      .field("selectWeap8Press", &InputControl::selectWeap8Press)
      .field("selectWeap9Press", &InputControl::selectWeap9Press)
      .field("holsterPress", &InputControl::holsterPress)
      .field("dropPress", &InputControl::dropPress)
      .field("bulletTimePress", &InputControl::bulletTimePress)
      .field("helpPress", &InputControl::helpPress)
      .field("menuPress", &InputControl::menuPress)
      .field("pausePress", &InputControl::pausePress)
      .field("toggleCameraHold", &InputControl::toggleCameraHold)
      .field("mouseWheel", &InputControl::mouseWheel)
      .field("moveX", &InputControl::moveX)
      .field("moveY", &InputControl::moveY)
      .field("lookX", &InputControl::lookX)
      .field("lookY", &InputControl::lookY)
      .field("deadzone", &InputControl::deadzone)
      .field("AutoShoot", &InputControl::AutoShoot)
      .field("CanShoot", &InputControl::CanShoot)
      .field("ShootButton", &InputControl::ShootButton)
      .field("BulletInfo", &InputControl::BulletInfo)
      .field("BulletFiller", &InputControl::BulletFiller)
      .field("PickButton", &InputControl::PickButton)
      .field("PickUpName", &InputControl::PickUpName)
      .field("keyboardControls", &InputControl::keyboardControls)
      .method("SwitchWeapon", &InputControl::SwitchWeapon)
      .method("SelectGrenade", &InputControl::SelectGrenade)
      .method("Zoom", &InputControl::Zoom)
      .method("Reload", &InputControl::Reload)
      .method("PickWeapon", &InputControl::PickWeapon)
      .method("Crouch", &InputControl::Crouch)
      .method("Shoot", &InputControl::Shoot)
      .method("WeaponOperateState", &InputControl::WeaponOperateState)
      .method("StopFire", &InputControl::StopFire)
      .method("setBulletInfo", &InputControl::setBulletInfo)
      .method("ShowPickUpButton", &InputControl::ShowPickUpButton);
}
