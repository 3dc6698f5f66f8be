/*
 * Scales the turn by frame time, so its speed holds at any frame rate, and counts intervals by
 * repeating call and by routine.
 */
#include "engine/app/SandboxComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Spinner::onUpdate() { transform().rotate({0, speed * world().time().deltaTime(), 0}); }

void Counter::onStart() {
  invokeRepeating("Tick", interval, interval);
  startRoutine(countUp());
}

Routine Counter::countUp() {
  while (routineTicks < limit) {
    co_await wait(interval);
    ++routineTicks;
  }
}

}  // namespace engine
