#include "player/MobleInputController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

InputControl* MobleInputController::record(const char* operation) {
  if (InputControl* r = input.get()) return r;
  engine::logWarning("MobleInputController on \"" + gameObject().name() + "\": field input is empty; " +
                     operation + " skipped");
  return nullptr;
}

void MobleInputController::deselectGrenade() {
  if (InputControl* r = record("deselectGrenade")) r->grenadeHold = false;
}

void MobleInputController::walkBtnUnPressed() {
  if (InputControl* r = record("walkBtnUnPressed")) r->moveY = 0;
}

void MobleInputController::runBtnUnPressed() {
  if (InputControl* r = record("runBtnUnPressed")) {
    r->sprintHold = false;
    r->moveY = 0;
  }
}

void MobleInputController::reflect(engine::TypeBuilder<MobleInputController>& t) {
  t.field("input", &MobleInputController::input)
      .method("deselectGrenade", &MobleInputController::deselectGrenade)
      .method("walkBtnUnPressed", &MobleInputController::walkBtnUnPressed)
      .method("runBtnUnPressed", &MobleInputController::runBtnUnPressed);
}
