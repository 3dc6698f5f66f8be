/*
 * Drives a tank along its way-points and, each frame, compares the distance to the player's hit
 * point with the attack range to choose between aiming and ceasing fire. Two routines run beside
 * the frame update: the endless firing loop, whose handle is kept so that it can be stopped when
 * he leaves, and the short pause that sets isAssigned again after a way-point is taken. The first
 * sighting switches the navigation agent off and nothing here switches it on again, so from then
 * on patrol() returns at once and the tank holds its place.
 */
#include "enemies/TankAIController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "enemies/CannonBullet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

int TankAIController::bulletDamage = 10;

namespace {
constexpr int kFirstShotWait = 1;
constexpr float kAimRate = 10;
constexpr double kPointPause = 0.5;
constexpr float kShellLife = 3;

// A rotation whose forward (+Z) is `dir`; none for a zero or broken direction.
bool facing(glm::vec3 dir, glm::quat& out) {
  const float len = glm::length(dir);
  // Written as a negated test so that a length that is not a number fails it too.
  if (!(len > 1e-6f) || !std::isfinite(len)) return false;
  dir /= len;
  // Within about 8 degrees of straight up or down the usual up vector is nearly parallel to the
  // direction and would leave the roll undefined, so another axis stands in.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  out = glm::quatLookAtLH(dir, up);
  return true;
}
}  // namespace

void TankAIController::onStart() {
  agent = gameObject().getComponent<engine::NavMeshAgent>();
  player = world().findWithTag("PlayerHitPoint");
  if (!player) engine::logWarning("TankAIController on \"" + gameObject().name() + "\": no \"PlayerHitPoint\" object, it has no target");
  if (myBehaviour == AIBehaviour::patrolling || myBehaviour == AIBehaviour::patrolOnce) {
    const auto* points = wayPoints ? &wayPoints->children() : nullptr;
    // The index comes from the scene, so it is checked at both ends before use; without a valid
    // point patrol() has no target and the tank stays put.
    if (points && currentWPIndex >= 0 && currentWPIndex < static_cast<int>(points->size()))
      targetPosition = (*points)[static_cast<std::size_t>(currentWPIndex)];
    else
      engine::logWarning("TankAIController on \"" + gameObject().name() + "\": wayPoints has no point " +
                         std::to_string(currentWPIndex) + ", it stands");
  } else if (myBehaviour == AIBehaviour::standWatch) {
    setAgentEnabled(false);
  }
}

void TankAIController::setAgentEnabled(bool enabled) {
  if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(enabled);
}

void TankAIController::onUpdate() {
  const float dt = world().time().deltaTime();
  // A target gone from the scene (or hidden) counts as out of range.
  const engine::GameObject* target = player.get();
  const bool inRange = target && target->activeInHierarchy() &&
                       glm::distance(transform().position(), target->transform().position()) <= attackRange;
  if (inRange) {
    // Done once per tank, as wasAlerted_ is not cleared again. The agent is told to stop while it
    // is still enabled, and switched off after that.
    if (!wasAlerted_) {
      // A tank fires standing: it halts where it saw him.
      if (engine::NavMeshAgent* a = agent.get(); a && a->enabled()) a->setIsStopped(true);
      setAgentEnabled(false);
      wasAlerted_ = true;
    }
    isAlerted = true;
    aim(dt);
  } else if (isAlerted) {
    stopFiring();
    isAlerted = false;
  }
  // A patrolling tank gets here even while alerted; the disabled agent is what keeps it from
  // driving on.
  if (myBehaviour == AIBehaviour::patrolling || (myBehaviour == AIBehaviour::patrolOnce && !isAlerted)) patrol();
}

void TankAIController::patrol() {
  engine::NavMeshAgent* a = agent.get();
  engine::GameObject* point = targetPosition.get();
  if (!a || !a->enabled() || !point) return;
  // Asked once per point: asked again on arrival, the agent would start a fresh path and never
  // be seen to arrive.
  if (headingFor_.get() != point) {
    // A refused destination leaves headingFor_ unchanged, so the same point is asked for again
    // next frame.
    if (!a->SetDestination(point->transform().position())) return;
    headingFor_ = point;
  }
  // The remaining distance counts only once the path is ready, hence the pending test first.
  // isAssigned does not hold the tank back: it already heads for its new point, but for half a
  // second it cannot count as having reached it.
  if (a->pathPending() || a->remainingDistance() > a->stoppingDistance + engine::NavMeshAgent::kArrivalSlack || !isAssigned) return;
  takeNextPoint();
}

void TankAIController::takeNextPoint() {
  if (!wayPoints) return;  // the route was removed under it: it keeps to its last point
  const auto& points = wayPoints->children();
  ++currentWPIndex;
  // With three points the index goes 0, 1, 2 and back to 0. For patrolOnce that wrap ends the
  // route: the first point is still stored as target below, but with the agent off it is not
  // driven to.
  if (currentWPIndex >= static_cast<int>(points.size())) {
    currentWPIndex = 0;
    if (myBehaviour == AIBehaviour::patrolOnce) {
      setAgentEnabled(false);
      myBehaviour = AIBehaviour::standWatch;
    }
  }
  if (points.empty()) return;
  targetPosition = points[static_cast<std::size_t>(currentWPIndex)];
  isAssigned = false;
  startRoutine(allowNextPoint());
}

engine::Routine TankAIController::allowNextPoint() {
  co_await engine::wait(kPointPause);
  isAssigned = true;
}

// Uses player without a test, so it may be called only while he is known to be in range, as
// onUpdate() does.
void TankAIController::aim(float dt) {
  if (engine::GameObject* turret = gunNosel.get()) {
    glm::quat look;
    if (facing(player->transform().position() - turret->transform().position(), look))
      turret->transform().setRotation(glm::slerp(turret->transform().rotation(), look, std::min(kAimRate * dt, 1.0f)));
  }
  // Lets one firing loop run per alert; without the flag every frame in range would start another.
  if (!isFired) {
    isFired = true;
    firing_ = startRoutine(fireRoutine(kFirstShotWait));
  }
}

// Clearing isFired lets the next sighting start a new loop, so a player who leaves and comes back
// gets the 1 s first wait again.
void TankAIController::stopFiring() {
  stopRoutine(firing_);
  firing_ = {};
  isFired = false;
  isShooting = false;
}

// Has no end of its own and runs until stopFiring(). With draws of 3 and 4 the shells leave 1, 4
// and 8 s after the alert.
engine::Routine TankAIController::fireRoutine(int firstWait) {
  int wait = firstWait;
  for (;;) {
    co_await engine::wait(wait);
    isShooting = true;
    fireShell();
    // Reloading a cannon takes its time: 3 or 4 s.
    wait = world().random().range(3, 5);
  }
}

void TankAIController::fireShell() {
  engine::GameObject* muzzle = MuzzlePoint.get();
  if (projectile.empty() || !muzzle) return;
  engine::GameObject* shell =
      world().instantiate(projectile.name, muzzle->transform().position(), muzzle->transform().rotation());
  if (!shell) {
    engine::logError("TankAIController on \"" + gameObject().name() + "\": projectile \"" + projectile.name +
                     "\" is not a template, nothing fired");
    return;
  }
  // Counted only once a shell exists, so a missing muzzle or template does not raise it.
  ++shotsFired;
  if (engine::AudioSource* sound = cannonSound.get()) sound->Play();
  if (engine::GameObject* flash = muzzleFlash.get()) flash->setActive(true);
  // A velocity change ignores the shell's mass: it gains bulletVelocity units per second along the
  // muzzle's forward.
  if (auto* body = shell->getComponent<engine::Rigidbody>())
    body->AddForce(muzzle->transform().forward() * static_cast<float>(bulletVelocity), engine::ForceMode::VelocityChange);
  glm::quat look;
  const glm::vec3 from = gunNosel ? gunNosel->transform().position() : transform().position();
  // Turns only the shell's body toward the player; the push above has already set its flight. The
  // player is tested again because this runs from the routine, where he may be gone.
  if (player && facing(player->transform().position() - from, look)) shell->transform().setRotation(look);
  // At the default 250 units per second, 3 s is enough for 750 units, far past the default attack
  // range of 30.
  world().destroy(*shell, kShellLife);
}

void TankAIController::reflect(engine::TypeBuilder<TankAIController>& t) {
  t.field("myBehaviour", &TankAIController::myBehaviour)
      .field("wayPoints", &TankAIController::wayPoints)
      .field("attackRange", &TankAIController::attackRange)
      .field("gunNosel", &TankAIController::gunNosel)
      .field("projectile", &TankAIController::projectile)
      .field("MuzzlePoint", &TankAIController::MuzzlePoint)
      .field("bulletVelocity", &TankAIController::bulletVelocity)
      .field("cannonSound", &TankAIController::cannonSound)
      .field("muzzleFlash", &TankAIController::muzzleFlash)
      .field("aimingSpeed", &TankAIController::aimingSpeed)
      .field("shootForce", &TankAIController::shootForce)
      .field("shootDelay", &TankAIController::shootDelay)
      .field("shootSpread", &TankAIController::shootSpread)
      .field("shootRate", &TankAIController::shootRate)
      .field("player", &TankAIController::player)
      .field("agent", &TankAIController::agent)
      .field("targetPosition", &TankAIController::targetPosition)
      .field("currentWPIndex", &TankAIController::currentWPIndex)
      .field("isAssigned", &TankAIController::isAssigned)
      .field("isAlerted", &TankAIController::isAlerted)
      .field("isFired", &TankAIController::isFired)
      .field("isShooting", &TankAIController::isShooting)
      .field("shotsFired", &TankAIController::shotsFired)
      .method("GetMyBehaviour", &TankAIController::GetMyBehaviour)
      .method("SetMyBehaviour", &TankAIController::SetMyBehaviour);
}
