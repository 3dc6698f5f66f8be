/*
 * Runs the life of a computer-controlled soldier from set-up to death, and carries out its
 * movement, turning and aiming. Enabling it prepares the voices and agent and, unless it is marked
 * as spawned, queues SpawnNPC for the next frame; that checks the navigation mesh, sets started_
 * and starts footsteps plus one behaviour: attack, watch or patrol. Until started_ is set,
 * onUpdate does nothing. Walking orders meet in TravelToPoint, which obeys two shared values:
 * speedAmt, which must be above zero, and attackFinished, which must be true. Each frame the
 * animation is then chosen from what the agent is really doing.
 */
#include "enemies/AI.h"

#include <algorithm>
#include <cmath>

#include "enemies/CharacterDamage.h"
#include "enemies/GameLayers.h"
#include "enemies/NPCAttack.h"
#include "enemies/NPCRegistry.h"
#include "enemies/PlayerLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/MiniMap.h"
#include "player/FPSPlayer.h"

void AI::onCreate() {
  if (!objectWithAnims) objectWithAnims = &gameObject();
  AnimatorComponent = objectWithAnims->getComponent<engine::Animator>();
  agent = gameObject().getComponent<engine::NavMeshAgent>();
  CharacterDamageComponent = gameObject().getComponent<CharacterDamage>();
  NPCAttackComponent = gameObject().getComponent<NPCAttack>();
}

// Runs at each enable, but returns early once both sources exist, so enabling again does not add a
// second pair.
void AI::addVoices() {
  // Made once, on a child that is shown only when they are set up, so neither plays on its own.
  if (footstepsFx && vocalFx) return;
  engine::GameObject& holder = world().createObject("Voices", &gameObject());
  holder.setActive(false);
  auto make = [&holder](float volume) {
    auto& s = holder.addComponent<engine::AudioSource>();
    s.playOnAwake = false;
    s.volume = volume;
    s.pitch = 1;
    s.spatialBlend = 1;
    s.dopplerLevel = 0;
    s.bypassEffects = true;
    s.rolloffMode = engine::AudioRolloff::Linear;
    s.minDistance = 1;
    s.maxDistance = 10;
    return &s;
  };
  footstepsFx = make(footStepVol);
  vocalFx = make(vocalVol);
  holder.setActive(true);
}

void AI::onEnable() {
  addVoices();
  // What sight stops at or sees: props, layer 10 (kept from the design's sight mask), the player,
  // characters and the player's lean.
  searchMask = layers::mask({layers::kProps, 10, layers::kPlayer, layers::kCharacters, layers::kPlayerLean});
  if (engine::NavMeshAgent* a = agent.get()) {
    a->speed = runSpeed;
    a->acceleration = 60;
    a->apply();
  }
  // attackRangeAmt is the working copy of the configured range and is set back to it at each
  // enable.
  attackRangeAmt = attackRange;
  setAnimState(0);
  // The navigation mesh of a scene is built once all its objects are up, so the first check
  // for it waits a frame.
  if (!spawned) startRoutine(spawnOnNextFrame());
}

engine::Routine AI::spawnOnNextFrame() {
  co_await engine::nextFrame();
  // SpawnNPC stops all routines, this one included, so no work should be added after the call.
  SpawnNPC();
}

void AI::onStart() {
  findReferences();
  if (NPCRegistry* registry = NPCRegistryComponent.get()) registry->RegisterNPC(*this);
  // The soldier stays when the draw does not exceed the chance: with 0.25, a draw of 0.2 keeps it
  // and 0.6 removes it. Clamping brings out-of-range settings to 0 or 1.
  if (world().random().value() > std::clamp(randomSpawnChance, 0.0f, 1.0f)) world().destroy(gameObject());
}

// Looks up only the links that are still empty, so it can be called repeatedly; both onStart and
// SpawnNPC do, as either may come first.
void AI::findReferences() {
  if (!NPCRegistryComponent) NPCRegistryComponent = NPCRegistry::find(world());
  if (!FPSPlayerComponent) FPSPlayerComponent = player_link::find(world());
  if (FPSPlayer* p = FPSPlayerComponent.get()) playerObj = &p->gameObject();
}

void AI::SpawnNPC() {
  // Stopping the old routines first keeps a repeated spawn from running two behaviours at once.
  stopAllRoutines();
  findReferences();
  engine::NavMeshAgent* a = agent.get();
  if (!a || !a->isOnNavMesh()) {
    engine::logError(
        "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer "
        "to navmesh.");
    return;
  }
  spawnTime = world().time().time();
  startPosition = transform().position();
  started_ = true;
  startRoutine(PlayFootSteps());
  // Hunting the player takes precedence. Otherwise the soldier stands watch if told to, or if it
  // has no waypoints to follow, and patrols only when neither holds.
  if (huntPlayer && FPSPlayerComponent) {
    targetPlayer();
    // The speed must be set before TravelToPoint, which stops the agent when speedAmt is zero or
    // less.
    speedAmt = runSpeed;
    TravelToPoint(playerObj->transform().position());
    startRoutine(AttackTarget());
  } else if (standWatch || !waypointGroup || waypointGroup->children().empty()) {
    startRoutine(StandWatch());
  } else {
    startRoutine(Patrol());
  }
}

void AI::onUpdate() {
  if (!started_) return;
  const double now = world().time().time();
  engine::NavMeshAgent* a = agent.get();
  // Having a path is not enough: the agent must also be farther from its goal than the stopping
  // distance, or than 0.05 if that is smaller, so an arrived soldier does not walk on the spot.
  const bool moving = a && a->enabled() && !a->isStopped() && a->hasPath() && speedAmt > 0 &&
                      a->remainingDistance() > std::max(a->stoppingDistance, 0.05f);
  // State 2 is for speeds above walkSpeed, 1 for slower movement and 0 for standing. The return to
  // 0 waits until the attack is finished and attackTime has passed.
  if (moving) setAnimState(speedAmt > walkSpeed ? 2 : 1);
  else if (attackFinished && now > attackTime) setAnimState(0);

  if (turning_) turnStep();
  aimFigure();
}

void AI::aimFigure() {
  // The figure raises or lowers its rifle toward a target it sees, up a tower or down a slope.
  auto* figure = gameObject().getComponent<engine::SoldierFigure>();
  if (!figure) return;
  float goal = 0;
  if (targetVisible) {
    const glm::vec3 to = targetPos - eyePosition();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // The pitch is the angle above the horizontal: a target 3 up and 4 away gives about 37
    // degrees. If both parts are nearly zero there is no direction, and the goal stays level.
    if (flat > 1e-3f || std::abs(to.y) > 1e-3f) goal = glm::degrees(std::atan2(to.y, flat));
  }
  const float dt = world().time().deltaTime();
  // Closes a share of the remaining gap, about 13% in a 1/60 s frame. The cap of 1 keeps a frame
  // longer than 1/8 s from overshooting.
  figure->aimPitch += (goal - figure->aimPitch) * std::min(1.0f, 8.0f * dt);
}

void AI::turnStep() {
  glm::vec3 to = turnPoint_ - transform().position();
  // Height is dropped so that the body turns only about the vertical axis; a point straight above
  // or below leaves no heading, and the turn ends.
  to.y = 0;
  if (glm::length(to) < 1e-3f) {
    turning_ = false;
    return;
  }
  // The heading is measured from +z toward +x, hence atan2(x, z): a point along +x gives 90
  // degrees.
  const glm::quat goal = glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0));
  glm::quat facing = glm::slerp(transform().rotation(), goal, std::min(1.0f, 20.0f * world().time().deltaTime()));
  // Each step covers only part of what is left, so the turn would keep creeping toward its goal;
  // within 2 degrees it snaps there and ends.
  if (glm::degrees(glm::angle(glm::inverse(facing) * goal)) < 2) {
    facing = goal;
    turning_ = false;
  }
  transform().setRotation(facing);
  // The agent keeps the same facing, so it does not swing back when it moves off again.
  const glm::vec3 f = facing * glm::vec3(0, 0, 1);
  // atan2 gives -180 to 180, while the agent is handed 0 to 360: -90 becomes 270.
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  if (engine::NavMeshAgent* nav = agent.get())
    if (engine::NavAgent* na = nav->agent()) na->setYaw(yaw < 0 ? yaw + 360 : yaw);
}

// The animator is told only about changes, so calling this each frame with the same state costs
// nothing.
void AI::setAnimState(int state) {
  if (animState_ == state) return;
  animState_ = state;
  if (engine::Animator* anim = AnimatorComponent.get()) anim->setInteger("AnimState", state);
}

glm::vec3 AI::eyePosition() const { return transform().position() + glm::vec3(0, eyeHeight, 0); }

void AI::TravelToPoint(glm::vec3 position) {
  // Orders given during an attack are dropped, not queued, so the caller has to repeat them
  // afterwards.
  if (!attackFinished) return;
  engine::NavMeshAgent* a = agent.get();
  if (!a || !a->enabled()) return;
  if (speedAmt <= 0) {
    a->setIsStopped(true);
    return;
  }
  a->speed = speedAmt;
  a->setIsStopped(false);
  a->SetDestination(position);
}

void AI::SearchTarget(glm::vec3 position) { TravelToPoint(position); }

void AI::stopMoving() {
  // Zero speed also makes later TravelToPoint calls keep the agent stopped until someone sets a
  // speed again.
  speedAmt = 0;
  if (engine::NavMeshAgent* a = agent.get()) a->setIsStopped(true);
}

// Only records the goal; onUpdate does the turning over the following frames, and a new point
// replaces the old one.
void AI::turnToward(glm::vec3 point) {
  turnPoint_ = point;
  turning_ = true;
}

void AI::GoToPosition(glm::vec3 position, bool runToPos) {
  // It keeps the new spot as the place it watches from.
  startPosition = position;
  followPlayer = false;
  speedAmt = runToPos ? runSpeed : walkSpeed;
  TravelToPoint(position);
}

void AI::CommandNPC() {
  if (factionNum != 1 || !started_) return;
  if (followPlayer) {
    followPlayer = false;
    // Stopping makes the present place the one it watches from, so it does not walk back to its
    // old post.
    startPosition = transform().position();
    stopMoving();
  } else {
    followPlayer = true;
  }
}

void AI::Flash(float seconds) {
  // Written this way round, the test also rejects NaN, for which every comparison is false.
  if (!(seconds > 0)) return;
  // A shorter flash cannot cut a longer one: if it lasts until 10, a 2 s flash at time 7 leaves it
  // at 10.
  flashedUntil = std::max(flashedUntil, world().time().time() + seconds);
}

void AI::stopForDeath() {
  stopAllRoutines();
  started_ = false;
  turning_ = false;
  // The stopped attack routine can no longer set this itself, and a false value would keep
  // blocking TravelToPoint.
  attackFinished = true;
  target.reset();
  TargetAIComponent.reset();
  if (engine::NavMeshAgent* a = agent.get()) {
    // The agent is stopped before it is disabled, and this component is disabled last, after the
    // gun and the map icon are dealt with.
    a->setIsStopped(true);
    a->setEnabled(false);
  }
  if (NPCAttack* gun = NPCAttackComponent.get()) gun->setEnabled(false);
  if (engine::ui::MiniMap* map = world().findObjectOfType<engine::ui::MiniMap>()) map->unregisterObject(gameObject());
  setEnabled(false);
}

void AI::createIconOnActiveMap() {
  // A soldier that also carries its own radar marker is put on the map by it; registering twice
  // keeps one icon.
  engine::ui::MiniMap* map = world().findObjectOfType<engine::ui::MiniMap>();
  if (!map) {
    engine::logWarning("AI on \"" + gameObject().name() + "\": no active mini-map to show its icon on");
    return;
  }
  map->registerObject(gameObject());
}

// AnimState is bound through its getter and setter, so a value written by name also reaches the
// animator; the plain fields are written directly.
void AI::reflect(engine::TypeBuilder<AI>& t) {
  t.field("enemyType", &AI::enemyType)
      .field("spawned", &AI::spawned)
      .field("objectWithAnims", &AI::objectWithAnims)
      .field("randomSpawnChance", &AI::randomSpawnChance)
      .field("runSpeed", &AI::runSpeed)
      .field("walkSpeed", &AI::walkSpeed)
      .field("factionNum", &AI::factionNum)
      .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire)
      .field("huntPlayer", &AI::huntPlayer)
      .field("walkOnPatrol", &AI::walkOnPatrol)
      .field("waypointGroup", &AI::waypointGroup)
      .field("firstWaypoint", &AI::firstWaypoint)
      .field("standWatch", &AI::standWatch)
      .field("followPlayer", &AI::followPlayer)
      .field("pickNextDestDist", &AI::pickNextDestDist)
      .field("tauntSnds", &AI::tauntSnds)
      .field("alertSnds", &AI::alertSnds)
      .field("tauntDelay", &AI::tauntDelay)
      .field("tauntChance", &AI::tauntChance)
      .field("vocalVol", &AI::vocalVol)
      .field("tauntVol", &AI::tauntVol)
      .field("alertVol", &AI::alertVol)
      .field("cancelAttackTaunt", &AI::cancelAttackTaunt)
      .field("footSteps", &AI::footSteps)
      .field("footStepVol", &AI::footStepVol)
      .field("walkStepTime", &AI::walkStepTime)
      .field("runStepTime", &AI::runStepTime)
      .field("shootRange", &AI::shootRange)
      .field("attackRange", &AI::attackRange)
      .field("listenRange", &AI::listenRange)
      .field("shotDuration", &AI::shotDuration)
      .field("shootAngle", &AI::shootAngle)
      .field("delayShootTime", &AI::delayShootTime)
      .field("eyeHeight", &AI::eyeHeight)
      .field("target", &AI::target)
      .field("TargetAIComponent", &AI::TargetAIComponent)
      .field("targetVisible", &AI::targetVisible)
      .field("targetPos", &AI::targetPos)
      .field("targetDistance", &AI::targetDistance)
      .field("targetDirection", &AI::targetDirection)
      .field("lastVisibleTargetPosition", &AI::lastVisibleTargetPosition)
      .field("targetEyeHeight", &AI::targetEyeHeight)
      .field("attackRangeAmt", &AI::attackRangeAmt)
      .field("speedAmt", &AI::speedAmt)
      .field("attackTime", &AI::attackTime)
      .field("attackFinished", &AI::attackFinished)
      .field("heardPlayer", &AI::heardPlayer)
      .field("heardTarget", &AI::heardTarget)
      .field("timeout", &AI::timeout)
      .field("damaged", &AI::damaged)
      .field("playerAttacked", &AI::playerAttacked)
      .field("attackedTime", &AI::attackedTime)
      .field("playerIsBehind", &AI::playerIsBehind)
      .field("sightBlocked", &AI::sightBlocked)
      .field("pursueTarget", &AI::pursueTarget)
      .field("lastRunTime", &AI::lastRunTime)
      .field("startPosition", &AI::startPosition)
      .field("spawnTime", &AI::spawnTime)
      .field("alertTaunt", &AI::alertTaunt)
      .field("lastTauntTime", &AI::lastTauntTime)
      .field("flashedUntil", &AI::flashedUntil)
      .field("NPCRegistryComponent", &AI::NPCRegistryComponent)
      .field("playerObj", &AI::playerObj)
      .field("NPCSpawnerComponent", &AI::NPCSpawnerComponent)
      .property("AnimState", &AI::animState, &AI::setAnimState)
      .method("SpawnNPC", &AI::SpawnNPC)
      .method("CanSeeTarget", &AI::CanSeeTarget)
      .method("TravelToPoint", &AI::TravelToPoint)
      .method("GoToPosition", &AI::GoToPosition)
      .method("CommandNPC", &AI::CommandNPC)
      .method("Flash", &AI::Flash)
      .method("createIconOnActiveMap", &AI::createIconOnActiveMap);
}
