#include "player/MobleInputController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"

namespace {
constexpr float kJoystickScale = 2;
constexpr float kSprintPush = 0.9f;
constexpr float kLookDeadBand = 0.1f;
constexpr float kLookScale = 0.08f;
constexpr float kRunReleaseRate = 5;
constexpr float kGrenadeSelectPulse = 0.1f;

// A finger on (or that began on) a HUD element is the HUD's, not the look's.
bool onHud(const engine::Touch& t) { return t.overUI || t.beganOverUI; }

float lookAxis(float d, float sensitivity) { return std::abs(d) <= kLookDeadBand ? 0.f : d * kLookScale * sensitivity; }
}  // namespace

InputControl* MobleInputController::record(const char* operation) {
  if (InputControl* r = input.get()) return r;
  engine::logWarning("MobleInputController on \"" + gameObject().name() + "\": field input is empty; " +
                     operation + " skipped");
  return nullptr;
}

void MobleInputController::onStart() { updateSensitivity(); }

void MobleInputController::updateSensitivity() {
  const auto* store = world().service<engine::KeyValueStore>();
  sensitivity = std::clamp(store ? store->getFloat("Sensitivity", 0.5f) : 0.5f, 0.2f, 1.0f);
}

void MobleInputController::onUpdate() {
  InputControl* r = input.get();
  if (!r) return;
  // The stick writes while it is in use and once more when let go; at rest it leaves the record
  // to the walk and run buttons, whose values would otherwise be lost a frame later.
  const engine::ui::Joystick* stick = walker.get();
  const bool inUse = stick && stick->isActiveAndEnabled() &&
                     (stick->isHeld() || stick->horizontal != 0 || stick->vertical != 0);
  if (inUse || stickInUse_) {
    const float h = inUse ? stick->horizontal : 0.f, v = inUse ? stick->vertical : 0.f;
    r->moveX = kJoystickScale * h;
    // A stick let go while the run button is down hands the forward push back to the button.
    r->moveY = !inUse && runHeld_ ? 1.f : kJoystickScale * v;
    stickRuns_ = v > kSprintPush || v < -kSprintPush;
    r->sprintHold = runHeld_ || stickRuns_;
  }
  stickInUse_ = inUse;
  touchLook(*r);
}

void MobleInputController::touchLook(InputControl& r) {
  const engine::Input* in = world().system<engine::Input>();
  if (!in || in->touchCount() == 0) return;
  const auto& touches = in->touches();
  const engine::Touch* steering = &touches.front();
  for (const engine::Touch& t : touches)
    if (!onHud(t)) steering = &t;
  if (steering->phase != engine::TouchPhase::Moved || onHud(*steering)) {
    r.lookX = r.lookY = 0;
    return;
  }
  // The movement over this frame's length, so a touch that reports less often turns as far.
  float factor = world().time().deltaTime() / steering->deltaTime;
  if (!std::isfinite(factor)) factor = 1;
  const glm::vec2 d = steering->delta * factor;
  r.lookX = lookAxis(d.x, sensitivity);
  r.lookY = lookAxis(d.y, sensitivity);
}

void MobleInputController::onLateUpdate() {
  if (const InputControl* r = input.get()) showLamps(*r);
}

void MobleInputController::showLamps(const InputControl& r) {
  const FPSPlayer* body = r.gameObject().getComponent<FPSPlayer>();
  const FPSRigidBodyWalker* legs = r.gameObject().getComponent<FPSRigidBodyWalker>();
  auto show = [](engine::GameObject* lamp, bool on) {
    if (lamp && lamp->activeSelf() != on) lamp->setActive(on);
  };
  show(zoomLamp.get(), body && body->zoomed);
  show(runLamp.get(), legs && legs->sprintActive);
}

void MobleInputController::onDisable() {
  if (InputControl* r = input.get()) r->lookX = r->lookY = 0;
}

void MobleInputController::walkBtnPreseed() {
  if (InputControl* r = record("walkBtnPreseed")) r->moveY = 1;
}

void MobleInputController::walkBtnUnPressed() {
  if (InputControl* r = record("walkBtnUnPressed")) r->moveY = 0;
}

void MobleInputController::runBtnPressed() {
  InputControl* r = record("runBtnPressed");
  if (!r) return;
  stopRoutine(runRelease_);
  runHeld_ = true;
  r->sprintHold = true;
  // A stick in use keeps its own forward push: the button only adds the run.
  if (!stickInUse_) r->moveY = 1;
}

void MobleInputController::runBtnUnPressed() {
  InputControl* r = record("runBtnUnPressed");
  if (!r) return;
  runHeld_ = false;
  stopRoutine(runRelease_);
  // With the stick in use the walk goes on at its push; only its full push keeps the run.
  r->sprintHold = stickInUse_ && stickRuns_;
  if (stickInUse_) return;
  runRelease_ = startRoutine(easeMoveYToRest());
}

engine::Routine MobleInputController::easeMoveYToRest() {
  for (;;) {
    InputControl* r = input.get();
    // A stick taken meanwhile owns the forward push.
    if (!r || r->moveY == 0 || stickInUse_) co_return;
    const float step = kRunReleaseRate * world().time().deltaTime();
    r->moveY = std::abs(r->moveY) <= step ? 0.f : r->moveY - std::copysign(step, r->moveY);
    if (r->moveY == 0) co_return;
    co_await engine::nextFrame();
  }
}

void MobleInputController::zoomBtnOnClick() {
  InputControl* r = record("zoomBtnOnClick");
  if (!r) return;
  const FPSPlayer* body = r->gameObject().getComponent<FPSPlayer>();
  const Ironsights* sights = body ? body->IronsightsComponent.get() : nullptr;
  if (sights && sights->reloading) return;
  r->zoomHold = !r->zoomHold;
}

void MobleInputController::selectGrenade() {
  if (InputControl* r = record("selectGrenade")) r->grenadeHold = true;
}

void MobleInputController::deselectGrenade() {
  if (InputControl* r = record("deselectGrenade")) r->grenadeHold = false;
}

void MobleInputController::selectNextGrenade() {
  InputControl* r = record("selectNextGrenade");
  if (!r) return;
  r->selectGrenPress = true;
  cancelInvoke("disableSelectGrenade");
  invoke("disableSelectGrenade", kGrenadeSelectPulse);
}

void MobleInputController::disableSelectGrenade() {
  if (InputControl* r = record("disableSelectGrenade")) r->selectGrenPress = false;
}

void MobleInputController::reflect(engine::TypeBuilder<MobleInputController>& t) {
  t.field("input", &MobleInputController::input)
      .field("walker", &MobleInputController::walker)
      .field("sensitivity", &MobleInputController::sensitivity)
      .field("zoomLamp", &MobleInputController::zoomLamp)
      .field("runLamp", &MobleInputController::runLamp)
      .method("walkBtnPreseed", &MobleInputController::walkBtnPreseed)
      .method("walkBtnUnPressed", &MobleInputController::walkBtnUnPressed)
      .method("runBtnPressed", &MobleInputController::runBtnPressed)
      .method("runBtnUnPressed", &MobleInputController::runBtnUnPressed)
      .method("zoomBtnOnClick", &MobleInputController::zoomBtnOnClick)
      .method("selectGrenade", &MobleInputController::selectGrenade)
      .method("deselectGrenade", &MobleInputController::deselectGrenade)
      .method("selectNextGrenade", &MobleInputController::selectNextGrenade)
      .method("disableSelectGrenade", &MobleInputController::disableSelectGrenade)
      .method("updateSensitivity", &MobleInputController::updateSensitivity);
}
