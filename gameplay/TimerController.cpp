/*
 * Counts down in game time and ends in one of two GameController calls. onEnable starts a full
 * countdown each time it runs, and onUpdate rewrites the label only when the whole second changes,
 * until expired_ stops it.
 */
#include "gameplay/TimerController.h"

#include <cmath>

#include "engine/core/World.h"
#include "gameplay/GameController.h"

void TimerController::onEnable() {
  expired_ = false;
  timeLeft = static_cast<float>(totalTime);
  // Starting equal to totalTime keeps onUpdate from rewriting the label before the first second
  // changes.
  tempTime = previousTime = totalTime;
  showText(std::to_string(totalTime) + " sec");
}

void TimerController::onUpdate() {
  if (expired_) return;
  if (tempTime <= 0) {
    // However long the end screen stays up, the end comes once per countdown.
    expired_ = true;
    if (GameController* controller = checks_.need(*this, gc, "gc", "the countdown's end")) {
      if (detonateBomb) controller->detotanteBomb();
      else controller->hostagesBurnt();
    }
    return;
  }
  timeLeft -= world().time().deltaTime();
  // Truncation shows 14.9 as 14 and 0.9 as 0; the update after the one that reaches 0 runs the
  // expiry.
  tempTime = static_cast<int>(std::trunc(timeLeft));
  if (tempTime != previousTime) {
    previousTime = tempTime;
    showText(std::to_string(tempTime) + " sec " + addtionalText);
  }
}

void TimerController::showText(const std::string& text) {
  if (engine::ui::Label* label = checks_.need(*this, timerText, "timerText", "the countdown")) label->setText(text);
}

void TimerController::reflect(engine::TypeBuilder<TimerController>& t) {
  t.field("timerText", &TimerController::timerText)
      .field("totalTime", &TimerController::totalTime)
      .field("timeLeft", &TimerController::timeLeft)
      .field("tempTime", &TimerController::tempTime)
      .field("previousTime", &TimerController::previousTime)
      .field("gc", &TimerController::gc)
      .field("addtionalText", &TimerController::addtionalText)
      .field("detonateBomb", &TimerController::detonateBomb);
}
