/*
 * Stages the hostage scene as two timed sequences. fireMolotove takes the controls away, throws
 * the bottle and starts the fires, which ends in the hint; breakThePipe, started by GameController
 * on a pipe hit, lets the water out, puts the fires out and reports the level complete.
 * molotovFired links the two: GameController ignores hits on the pipe until it is set.
 */
#include "gameplay/HostageLevelController.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameController.h"

namespace {
constexpr float kFiresCatchAfter = 1.5f;
constexpr float kFireSpreads = 0.2f;
constexpr float kPipeBreaks = 0.1f;
constexpr float kWaterReachesFires = 2.5f;
constexpr float kFireDies = 0.6f;
constexpr float kFreedAfter = 1.5f;
// The bottle's flight from the thrower's hand over the hostages, in world axes.
constexpr glm::vec3 kMolotovThrow{15, 50, -120};
constexpr glm::vec3 kMolotovSpin{5, 5, 5};
// Lit hostages struggle faster.
constexpr float kStruggleSpeed = 1.5f;
// The stream that reaches the fires runs whatever the number of pipe pieces.
constexpr std::size_t kMainStream = 3;
}  // namespace

void HostageLevelController::onStart() {
  if (engine::GameObject* bottle = molotovObj.get()) bottle->setActive(false);
  // A random start point between 0 and 1 keeps the hostages from struggling in step.
  for (auto& ref : hostages)
    if (engine::Animator* a = ref.get()) a->play("TiedUp", 0, world().random().range(0.0f, 1.0f));
}

// Lists walked by one shared index may differ in length; an entry that cannot be had is skipped
// and the sequence goes on.
void HostageLevelController::show(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t i,
                                  bool shown, const char* field, const char* operation) {
  if (engine::GameObject* o = checks_.entry(*this, list, static_cast<int>(i), field, operation)) o->setActive(shown);
}

void HostageLevelController::fireMolotove() {
  if (GameController* gc = checks_.need(*this, GameController::instance, "GameController.instance", "fireMolotove"))
    gc->takePlayerInput();
  if (engine::GameObject* bottle = checks_.need(*this, molotovObj, "molotovObj", "fireMolotove")) {
    bottle->setActive(true);
    if (auto* body = bottle->getComponent<engine::Rigidbody>()) {
      // A kinematic body ignores forces, so this has to come before the push and the spin.
      body->setKinematic(false);
      body->AddForce(kMolotovThrow, engine::ForceMode::Impulse);
      body->AddTorque(kMolotovSpin, engine::ForceMode::Impulse);
    } else {
      checks_.report(*this, "molotovObj carries no Rigidbody", "fireMolotove");
    }
  }
  molotovFired = true;
  startRoutine(fireHostages());
}

engine::Routine HostageLevelController::fireHostages() {
  co_await engine::wait(kFiresCatchAfter);
  for (std::size_t i = 0; i < fireObjs.size(); ++i) {
    show(fireObjs, i, true, "fireObjs", "fireHostages");
    // Fires and hostages are paired by index; a fire beyond the last hostage just burns.
    if (i < hostages.size())
      if (engine::Animator* a = hostages[i].get()) a->speed = kStruggleSpeed;
    co_await engine::wait(kFireSpreads);
  }
  if (GameController* gc = checks_.need(*this, GameController::instance, "GameController.instance", "fireHostages"))
    gc->showHintMenu();
}

engine::Routine HostageLevelController::breakThePipe() {
  for (std::size_t i = 0; i < breakablePipObjs.size(); ++i) {
    show(breakablePipObjs, i, false, "breakablePipObjs", "breakThePipe");
    show(waterStreams, i, true, "waterStreams", "breakThePipe");
    show(smokeObjs, i, true, "smokeObjs", "breakThePipe");
    co_await engine::wait(kPipeBreaks);
  }
  // With three pipe pieces the loop opens streams 0 to 2 and this adds stream 3; with four or more
  // it is already open and nothing changes.
  show(waterStreams, kMainStream, true, "waterStreams", "breakThePipe");
  co_await engine::wait(kWaterReachesFires);
  // Runs from the last fire to the first. The test comes before the decrement, so i never wraps in
  // the body and an empty list is passed over.
  for (std::size_t i = fireObjs.size(); i-- > 0;) {
    show(fireObjs, i, false, "fireObjs", "breakThePipe");
    co_await engine::wait(kFireDies);
  }
  if (engine::GameObject* bottle = molotovObj.get()) bottle->setActive(false);
  co_await engine::wait(kFreedAfter);
  if (GameController* gc = checks_.need(*this, GameController::instance, "GameController.instance", "breakThePipe"))
    gc->setHostageLevelCompleted();
}

void HostageLevelController::reflect(engine::TypeBuilder<HostageLevelController>& t) {
  using H = HostageLevelController;
  t.field("fireObjs", &H::fireObjs)
      .field("molotovObj", &H::molotovObj)
      .field("breakablePipObjs", &H::breakablePipObjs)
      .field("waterStreams", &H::waterStreams)
      .field("smokeObjs", &H::smokeObjs)
      .field("hostages", &H::hostages)
      .field("molotovFired", &H::molotovFired)
      .method("fireMolotove", &H::fireMolotove);
}
