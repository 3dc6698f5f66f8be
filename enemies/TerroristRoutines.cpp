// TerroristRoutines.cpp: the patrol and the combat routines of each kind. The routines only set
// animation parameters, order runs and write CurrentBehave; the tick does the moving, aiming and
// firing. Each one ends by starting a fresh copy of itself, so it loops until the terrorist dies.
#include <algorithm>

#include "enemies/TerroristController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

using engine::Routine;
using engine::wait;

namespace {
constexpr double kArrivalCheck = 0.2;
// A table too short to draw from waits this long, so a bad scene value cannot spin a routine.
constexpr int kFallbackSeconds = 1;
}  // namespace

// --- Common steps -----------------------------------------------------------------------------

int TerroristController::secondsBetween(int low, int high) { return world().random().range(low, high + 1); }

// A pair with equal ends is returned without a draw, so {5, 5} gives 5. A pair that is too short
// or reversed, such as {5} or {4, 2}, gives the fallback second.
int TerroristController::secondsOf(const std::vector<int>& pair, const char* tableName) {
  if (pair.size() < 2 || pair[1] < pair[0]) {
    // Only the log call is guarded. The flag is shared with entryAt, so the first bad table of
    // either sort is reported and later ones on this terrorist stay quiet.
    if (!warnedTables_)
      engine::logWarning("TerroristController on \"" + gameObject().name() + "\": " + tableName +
                         " needs two whole seconds [low, high]; it waits " + std::to_string(kFallbackSeconds) + " s");
    warnedTables_ = true;
    return kFallbackSeconds;
  }
  return pair[0] == pair[1] ? pair[0] : world().random().range(pair[0], pair[1]);
}

// Any cursor outside the table, including cursor 0 on an empty one, reads as 0. Callers then take
// their 0 path: run to cover for Hide_And_Fire, lean left for CoverInOut, no crouch for Up_Down.
int TerroristController::entryAt(const std::vector<int>& table, int cursor, const char* tableName) {
  if (cursor >= 0 && cursor < static_cast<int>(table.size())) return table[static_cast<std::size_t>(cursor)];
  if (!warnedTables_)
    engine::logWarning("TerroristController on \"" + gameObject().name() + "\": " + tableName + " has no entry " +
                       std::to_string(cursor) + "; 0 is used");
  warnedTables_ = true;
  return 0;
}

// With three entries the cursor goes 0, 1, 2 and back to 0. An empty table returns 0 before the
// modulo, which would otherwise divide by zero.
int TerroristController::advanceCyclically(int cursor, const std::vector<int>& table) {
  const int n = static_cast<int>(table.size());
  return n == 0 ? 0 : (cursor + 1) % n;
}

// A voice that is still playing is left to finish and no new clip is picked. Without an audio
// source the call still goes on to playRandom.
void TerroristController::reloadSound() {
  if (const engine::AudioSource* voice = audioSouce.get(); voice && voice->isPlaying()) return;
  playRandom(ReloadSound);
}

// The magazine is refilled only after the wait, so a routine stopped halfway through leaves
// FireBurst as it was. The callers test FireBurst first and await this, which holds their pattern
// still for the whole reload.
Routine TerroristController::reload(double seconds) {
  trigger("ReloadTrg");
  co_await wait(seconds);
  FireBurst = FireClipSize;
}

// Raising the flag here discards an arrival noted earlier, so the wait ends only on a clear that
// comes after it began. There is no time limit: something outside this routine has to drop the
// flag.
Routine TerroristController::waitForAttackArrival() {
  WaitForAttackDelay = true;
  while (WaitForAttackDelay) co_await wait(kArrivalCheck);
}

// Works as waitForAttackArrival does but on a flag of its own, so reaching an attack point does
// not release a routine that is waiting for cover.
Routine TerroristController::waitForCoverArrival() {
  WaitForCoverDelay = true;
  while (WaitForCoverDelay) co_await wait(kArrivalCheck);
}

// --- Calm -------------------------------------------------------------------------------------

Routine TerroristController::_roaming() {
  // The flag goes up before the walk is ordered, so a clear made from walking() onward is seen by
  // the loop and not overwritten.
  IsPlayerWalking = true;
  walking();
  while (IsPlayerWalking) co_await wait(kArrivalCheck);
  co_await wait(world().random().range(3, 5));
  startRoutine(_roaming());
}

// --- The kinds --------------------------------------------------------------------------------

Routine TerroristController::_reload_and_shoot() {
  // One pass holds two bouts of running and aiming, each followed by a reload and a crouch. Its
  // waits add up to about 14 s at the least and 21 s at the most. The routine only lowers IsShoot
  // and never raises it itself.
  CurrentBehave = Behave::Select;
  stoped();
  setBool("isCrouch", false);
  // StandingPose is set half a second after isCrouch drops. The other kinds keep this same order
  // and gap whenever they stand up.
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  CurrentBehave = Behave::AIMING_PLAYER;
  runing("Alert");
  co_await wait(secondsBetween(4, 6));
  defaultAnim();
  setBool("IsShoot", false);
  CurrentBehave = Behave::Select;
  // This first reload calls playRandom directly and so does not check for a voice still playing.
  // The second one, further down, goes through reloadSound and may stay silent.
  playRandom(ReloadSound);
  trigger("ReloadTrg");
  co_await wait(1);
  setBool("isCrouch", true);
  co_await wait(secondsBetween(2, 4));
  stoped();
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  runing("Alert");
  CurrentBehave = Behave::AIMING_PLAYER;
  co_await wait(secondsBetween(3, 5));
  setBool("IsShoot", false);
  CurrentBehave = Behave::Select;
  reloadSound();
  trigger("ReloadTrg");
  co_await wait(1);
  setBool("isCrouch", true);
  co_await wait(secondsBetween(2, 3));
  startRoutine(_reload_and_shoot());
}

Routine TerroristController::_roaming_standing_shooting() {
  // The flag is read only at the start of a pass, so a change made during the two bouts below
  // takes effect at the next restart.
  if (canCrouch) {
    // Its alert points are used up: it fights from where it stands.
    setBool("IsShoot", false);
    CurrentBehave = Behave::Select;
    setBool("isCrouch", true);
    co_await wait(secondsBetween(4, 6));
    // This loop has no exit, so once here the routine no longer restarts itself and runs until it
    // is stopped from outside. The waits inside hand control back to the engine on each turn.
    for (;;) {
      stoped();
      setBool("isCrouch", false);
      co_await wait(0.5);
      setFloat("StandingPose", 0.1f);
      // Behave::Crouching is set here while isCrouch is false, so the mode must not be read as the
      // pose.
      CurrentBehave = Behave::Crouching;
      setBool("IsShoot", true);
      co_await wait(secondsBetween(4, 5));
      setBool("IsShoot", false);
      CurrentBehave = Behave::Select;
      reloadSound();
      // No wait follows the trigger. The half second at the top of the next turn is the only gap
      // before IsShoot rises again.
      trigger("ReloadTrg");
    }
  }
  stoped();
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  runing("Alert");
  CurrentBehave = Behave::AIMING_PLAYER;
  co_await wait(secondsBetween(5, 8));
  setBool("IsShoot", false);
  CurrentBehave = Behave::Select;
  reloadSound();
  trigger("ReloadTrg");
  co_await wait(1);
  // Between the two bouts it crouches for just one second; the long crouch of 5 to 6 s comes after
  // the second bout.
  setBool("isCrouch", true);
  co_await wait(1);
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  runing("Alert");
  CurrentBehave = Behave::AIMING_PLAYER;
  co_await wait(secondsBetween(6, 10));
  setBool("IsShoot", false);
  CurrentBehave = Behave::Select;
  reloadSound();
  trigger("ReloadTrg");
  co_await wait(1);
  setBool("isCrouch", true);
  co_await wait(secondsBetween(5, 6));
  startRoutine(_roaming_standing_shooting());
}

// This kind gives no run order and shoots from its place. CurrentBehave stays StandingRoof through
// the reload and the crouch, so lowering IsShoot is what marks the pause. The last wait may be 0
// s, which makes the crouch very short.
Routine TerroristController::_standing_shooting() {
  setBool("IsShoot", false);
  stoped();
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  setBool("IsShoot", true);
  CurrentBehave = Behave::StandingRoof;
  co_await wait(secondsBetween(4, 5));
  reloadSound();
  setBool("IsShoot", false);
  trigger("ReloadTrg");
  co_await wait(1);
  setBool("isCrouch", true);
  co_await wait(secondsBetween(0, 4));
  startRoutine(_standing_shooting());
}

// Each pass reloads for 3 s before the pose work starts. IsShoot is not touched here; only the
// mode, the trigger and StandingPose are.
Routine TerroristController::RocketLauncherBehaviour() {
  CurrentBehave = Behave::STANDING;
  co_await wait(1);
  stoped();
  trigger("ReloadTrg");
  co_await wait(3);
  setFloat("StandingPose", 0.5f);
  co_await wait(0.2);
  co_await wait(secondsBetween(3, 4));
  // The pose glides to each value at 10 a second, then holds there a while.
  for (float goal : {0.3f, 0.4f}) {
    // The exact float comparison ends because min and max clamp the step to the goal itself. At 60
    // frames a second a step is about 0.167, so going from 0.4 to 0.3 takes one frame. smoothDelta
    // is a member and keeps its value into the next pass.
    while (smoothDelta != goal) {
      const float step = 10 * world().time().deltaTime();
      smoothDelta = smoothDelta < goal ? std::min(goal, smoothDelta + step) : std::max(goal, smoothDelta - step);
      setFloat("StandingPose", smoothDelta);
      co_await engine::nextFrame();
    }
    // The 0.3 pose is held for 7 to 11 s and the 0.4 pose for 0.5 to 2 s. Comparing with 0.3f is
    // exact because goal is a copy of that same literal.
    if (goal == 0.3f) co_await wait(secondsBetween(7, 11));
    else co_await wait(world().random().range(0.5f, 2.0f));
  }
  startRoutine(RocketLauncherBehaviour());
}

// The mode stays AggressiveBeh for the whole pass, and the crouch lasts only a second before the
// next run is ordered.
Routine TerroristController::AggressiveBehaviour() {
  stoped();
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  runing("Alert");
  CurrentBehave = Behave::AggressiveBeh;
  setBool("IsShoot", true);
  co_await wait(secondsBetween(5, 8));
  // It keeps shooting through the reload.
  reloadSound();
  trigger("ReloadTrg");
  co_await wait(1);
  setBool("isCrouch", true);
  co_await wait(1);
  startRoutine(AggressiveBehaviour());
}

// An opening that runs once: it alerts, attacks from one point and then hands over to
// MoveStaticAndFire, which repeats itself from there on.
Routine TerroristController::TacticalExpertStatic() {
  reloadSound();
  // The alert pause is used up by the first routine that reads it; TacticalEnemyBehaviour tests
  // the same flag.
  if (AlertDelayTime) {
    AlertDelayTime = false;
    CurrentBehave = Behave::AIMING_RANDOM;
    co_await wait(AlertTime);
  }
  stoped();
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  runing("Alert");
  CurrentBehave = Behave::TacticalShoot;
  // Either it stands and waits for the arrival, or it may fire on the way and the fire time starts
  // at once. Clearing the flag in the second case leaves no old wait pending.
  if (!isFireWhileRunning) co_await waitForAttackArrival();
  else WaitForAttackDelay = false;
  co_await wait(secondsOf(FireTime, "FireTime"));
  setBool("IsShoot", false);
  startRoutine(MoveStaticAndFire());
}

// Each pass sets the walking animation, orders one move, waits for the arrival and then lets the
// fire time run. The animation values are written again each time because stoped() comes first.
Routine TerroristController::MoveStaticAndFire() {
  stoped();
  setFloat("Vertical", _walkSpeedAnim);
  setFloat("Horizontal", 0);
  setFloat("InputMagnitude", 1);
  setFloat("StandingPose", 0);
  setBool("IsStopRU", false);
  setBool("IsStopLU", false);
  if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled()) {
    a->speed = 2;
    a->apply();
    a->setIsStopped(false);
  }
  SetNavMoveWhileFire();
  MoveAndFireWaitNext = false;
  CurrentBehave = Behave::TacticalMoveAndFire;
  co_await waitForAttackArrival();
  co_await wait(secondsOf(FireTime, "FireTime"));
  setBool("IsShoot", false);
  // The reload depends on the magazine, not on the pass, so a half-used one is carried into the
  // next move.
  if (FireBurst <= 0) co_await reload(2);
  startRoutine(MoveStaticAndFire());
}

// A pass has two halves: first an attack or an opening run to cover, then either a second burst
// from the spot or a retreat to cover. Two settings can end it early by handing over to
// TacticalCoverInOut or CoverThenAlertAndAttack.
Routine TerroristController::TacticalEnemyBehaviour() {
  if (AlertDelayTime) {
    AlertDelayTime = false;
    CurrentBehave = Behave::AIMING_RANDOM;
    co_await wait(AlertTime);
  }
  reloadSound();
  stoped();
  // The cover opening also sets DontGoToAtack, which this routine never clears, so its later
  // passes give no alert run while that flag stays up.
  if (OnStartGoCover) {
    DontGoToAtack = true;
    runing("Cover");
  } else if (!DontGoToAtack) {
    runing("Alert");
  }
  // With three alert points the passes that start at counts 0, 1 and 2 attack at once, and the
  // fourth finds 3 >= 3 and holds AttackDelay first. PingPong skips this hold.
  if (AttackingCount >= static_cast<int>(AlertPoints.size()) && !PingPong) {
    CurrentBehave = Behave::Select;
    setBool("IsShoot", false);
    co_await wait(secondsOf(AttackDelay, "AttackDelay"));
  }
  ++AttackingCount;
  if (!isFireWhileRunning && OnStartGoCover) {
    CurrentBehave = Behave::TacticalMove;
    co_await waitForCoverArrival();
  } else if (!isFireWhileRunning) {
    CurrentBehave = Behave::TacticalShoot;
    co_await waitForAttackArrival();
  } else if (!OnStartGoCover) {
    CurrentBehave = Behave::TacticalShoot;
    WaitForAttackDelay = false;
  }
  if (OnStartGoCover) {
    setBool("isCrouch", true);
    // Dropped here so that the opening happens once; the next pass takes the attack side.
    OnStartGoCover = false;
    co_await wait(secondsOf(CoverDelay, "CoverDelay"));
  } else {
    setBool("isCrouch", false);
    co_await wait(0.5);
    setFloat("StandingPose", 0.1f);
    co_await wait(secondsOf(FireTime, "FireTime"));
  }
  setBool("IsShoot", false);
  CurrentBehave = Behave::Select;
  bool attackDelay = false;
  // With AttackToCover_Hide off the handover happens here, before any retreat. With it on, it
  // waits until the cover has been reached further down.
  if (isCoverInOut && !AttackToCover_Hide) {
    // Stopping comes before starting, or the new routine would be stopped along with the old ones.
    stopAllRoutines();
    startRoutine(TacticalCoverInOut());
    co_return;
  }
  reloadSound();
  if (FireBurst <= 0) co_await reload(2);
  // Only 1 means fire from the spot. Any other entry, and the 0 given for a bad cursor, sends it
  // to cover.
  if (entryAt(Hide_And_Fire, Hide_FireCount, "Hide_And_Fire") == 1) {
    // Fire from the spot.
    CurrentBehave = Behave::Select;
    setBool("isCrouch", true);
    co_await wait(secondsOf(AttackDelay, "AttackDelay"));
    CurrentBehave = Behave::TacticalShoot;
    setBool("isCrouch", false);
    co_await wait(0.5);
    setFloat("StandingPose", 0.1f);
    WaitForAttackDelay = false;
    co_await wait(secondsOf(FireTime, "FireTime"));
    setBool("IsShoot", false);
    // Only this branch asks for the extra crouched AttackDelay at the end of the pass; the cover
    // branch has its own CoverDelay.
    attackDelay = true;
    CurrentBehave = Behave::Select;
  } else {
    // Go to cover.
    runing("Cover");
    if (HideFireAfterCover) DontGoToAtack = true;
    CurrentBehave = Behave::TacticalMove;
    setBool("IsShoot", false);
    co_await waitForCoverArrival();
    if (entryAt(Up_Down, up_down_index, "Up_Down") == 1) setBool("isCrouch", true);
    // Moved on before the handovers, so CoverThenAlertAndAttack starts from the next Up_Down entry
    // and does not repeat this one.
    up_down_index = advanceCyclically(up_down_index, Up_Down);
    // A handover ends this routine here: left to run to its next wait, it could reach its own
    // restart first and fight on beside the pattern it handed over to.
    if (AttackToCover_Hide) {
      stopAllRoutines();
      startRoutine(TacticalCoverInOut());
      co_return;
    }
    if (isGoToCover) co_await wait(secondsOf(CoverDelay, "CoverDelay"));
    if (AttackCoverThenAttack) {
      stopAllRoutines();
      startRoutine(CoverThenAlertAndAttack());
      co_return;
    }
  }
  // Only passes that reach this point move the cursor. With {1, 0} they alternate between firing
  // from the spot and running to cover.
  Hide_FireCount = advanceCyclically(Hide_FireCount, Hide_And_Fire);
  // A second check, because the burst from the spot may have emptied the magazine since the first
  // one.
  if (FireBurst <= 0) co_await reload(1);
  setBool("isCrouch", true);
  if (attackDelay) co_await wait(secondsOf(AttackDelay, "AttackDelay"));
  startRoutine(TacticalEnemyBehaviour());
}

// Leans out of cover on one side, pulls back, stands to fire and repeats without ordering a run. A
// CoverInOut of {0, 1} gives left, right, left. The chosen name is kept so that the same parameter
// is lowered after the cursor moves.
Routine TerroristController::TacticalCoverInOut() {
  CurrentBehave = Behave::TacticalCover;
  const char* lean = entryAt(CoverInOut, coverCount, "CoverInOut") == 0 ? "isCoverLeft" : "isCoverRight";
  setBool(lean, true);
  co_await wait(secondsOf(CoverDelay, "CoverDelay"));
  setBool(lean, false);
  coverCount = advanceCyclically(coverCount, CoverInOut);
  co_await wait(1);
  CurrentBehave = Behave::TacticalShoot;
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  co_await wait(secondsOf(FireTime, "FireTime"));
  setBool("IsShoot", false);
  reloadSound();
  if (FireBurst <= 0) co_await reload(2);
  startRoutine(TacticalCoverInOut());
}

// Swaps between one alert point and one cover point; neither runningIndex nor CurrentCoverPoint is
// changed here.
Routine TerroristController::CoverThenAlertAndAttack() {
  stoped();
  // Back to the alert point it holds, without moving the cursor on.
  if (runningIndex >= 0 && runningIndex < static_cast<int>(AlertPoints.size()))
    if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled())
      if (const engine::GameObject* point = AlertPoints[static_cast<std::size_t>(runningIndex)].get())
        a->SetDestination(point->transform().position());
  RunningAnim();
  CurrentBehave = Behave::TacticalShoot;
  if (!isFireWhileRunning) co_await waitForAttackArrival();
  else WaitForAttackDelay = false;
  setBool("isCrouch", false);
  co_await wait(0.5);
  setFloat("StandingPose", 0.1f);
  co_await wait(secondsOf(FireTime, "FireTime"));
  setBool("IsShoot", false);
  reloadSound();
  if (FireBurst <= 0) co_await reload(2);
  // Without cover points only the run and its wait are skipped. The crouch choice and CoverDelay
  // below still apply where it stands.
  if (!CoverPoints.empty()) {
    if (CurrentCoverPoint >= 0 && CurrentCoverPoint < static_cast<int>(CoverPoints.size()))
      if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled())
        if (const engine::GameObject* point = CoverPoints[static_cast<std::size_t>(CurrentCoverPoint)].get())
          a->SetDestination(point->transform().position());
    RunningAnim();
    CurrentBehave = Behave::TacticalMove;
    setBool("IsShoot", false);
    co_await waitForCoverArrival();
  }
  if (entryAt(Up_Down, up_down_index, "Up_Down") == 1) setBool("isCrouch", true);
  up_down_index = advanceCyclically(up_down_index, Up_Down);
  co_await wait(secondsOf(CoverDelay, "CoverDelay"));
  startRoutine(CoverThenAlertAndAttack());
}
