/*
 * Takes the hits, fires the ray shots and does the turning and side-stepping that the scripted
 * enemies share. Bullets and grenades take hit points off; at 0 or below the kind's own
 * stopEverything() runs first, then the body falls, the kill is reported and the target is
 * dropped. A shot comes in separate steps for the kinds to combine: castShot() finds what is hit,
 * damagePlayer() hurts him, showShot() plays it. isDead is read but not set here, so
 * stopEverything() has to see to it, or a later hit would report the same kill again.
 */
#include "enemies/SimpleEnemy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/CharacterJoint.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneComponents.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "player/FPSPlayer.h"

namespace {
constexpr float kShotRange = 100;
constexpr float kRagdollPush = 5;
constexpr float kSideStepArrive = 0.2f;
}  // namespace

float SimpleEnemy::flashDurationAt(float d, int levelNumber) {
  if (levelNumber == 5) return 10;
  // Whole units of distance: anywhere from 6 to just under 7 is 10 s, 7 to 8 is 9 s, and so on.
  const float seconds = d < 6 ? 10.f : 16 - std::trunc(d);
  // 12.5 units gives 16 - 12 = 4 s; from 14 units on the floor of 2 s holds.
  return std::clamp(seconds, 2.f, 10.f);
}

int SimpleEnemy::grenadeLossAt(float d) {
  // At the grenade's feet it takes twice a soldier's hit points; the share falls off evenly.
  if (!(d < kGrenadeReach)) return 0;
  // At 6 units this is 200 * (1 - 0.75) = 50, at 4 units 100, so a soldier with the default 100
  // hit points dies within 4 units. A distance that is not a number has already given 0 through
  // the negated test.
  return static_cast<int>(std::lround(200 * (1 - std::max(0.f, d) / kGrenadeReach)));
}

glm::vec3 SimpleEnemy::aimPoint() const {
  // The parameter is looked for before it is read; an enemy without it, or without an animator,
  // counts as standing.
  const bool crouched = anim() && anim()->hasParameter("crouch") && anim()->getBool("crouch");
  return transform().position() + glm::vec3(0, crouched ? 0.9f : 1.35f, 0);
}

void SimpleEnemy::setUpBody() {
  if (!animator) animator = gameObject().getComponent<engine::Animator>();
  // Idle enemies side by side should not breathe in step.
  if (engine::Animator* a = anim()) a->play("IdleUnAware", 0, world().random().range(0.f, 1.f));
  if (hasRagdoll) setCollidersEnabled(false);
}

// The ray follows the body's forward, not the muzzle's, so the enemy has to be turned to its
// target before this is called. The first hit kept counts as the nearest, which relies on
// raycastAll() giving its hits in order of distance. No start point, no physics and nothing in
// range all give an empty result.
std::optional<SimpleEnemy::Shot> SimpleEnemy::castShot() const {
  const engine::GameObject* from = isAboveGround ? centerPoint.get() : bulletPoint.get();
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!from || !physics) return std::nullopt;
  const glm::vec3 origin = from->transform().position();
  for (const engine::Hit& hit : physics->raycastAll(origin, transform().forward(), kShotRange, enemyShootLayerMask,
                                                    engine::TriggerInteraction::Ignore)) {
    engine::GameObject* o = hit.gameObject();
    // Its own rifle and hit boxes are round the muzzle; they do not stop its shot.
    if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
    return Shot{o, o->compareTag("Player")};
  }
  return std::nullopt;
}

void SimpleEnemy::damagePlayer(const Shot& shot, int damage) {
  if (!shot.hitPlayer) return;
  // The tagged object may be a part of the player, so his component is looked for up through the
  // parents; the shot counts as landed only when it is found.
  if (FPSPlayer* player = shot.hit->getComponentInParent<FPSPlayer>()) {
    player->ApplyDamage(static_cast<float>(damage), nullptr, false);
    ++shotsLanded_;
  }
}

void SimpleEnemy::showShot() {
  if (auto* audio = world().service<engine::AudioLayer>(); audio && !fireSound.empty())
    if (engine::GameObject* t = target.get()) audio->playClipAtPoint(fireSound, t->transform().position());
  if (engine::GameObject* muzzle = bulletPoint.get(); muzzle && !muzzle->children().empty()) {
    // Shown afresh, so its burst starts again with every shot.
    engine::GameObject* flash = muzzle->children().front();
    flash->setActive(false);
    flash->setActive(true);
  }
  trigger("Fire");
}

void SimpleEnemy::turnTowardTarget(float dt) {
  const engine::GameObject* t = target.get();
  if (!t) return;
  glm::vec3 to = t->transform().position() - transform().position();
  // On the ground the height difference is dropped, so the body turns without tilting; above
  // ground it is kept, and the enemy's forward, and with it the ray, points up or down at the
  // target.
  if (!isAboveGround) to.y = 0;
  if (glm::length(to) < 1e-4f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
  // At 60 frames a second this covers 10 / 60, about a sixth, of the remaining turn per frame, so
  // it slows as it closes in. The cap at 1 keeps a frame longer than 0.1 s from turning past the
  // target.
  transform().setRotation(glm::normalize(glm::slerp(transform().rotation(), look, std::min(1.f, 10 * dt))));
}

void SimpleEnemy::faceRandomPoint() {
  engine::Random& r = world().random();
  faceLevel(transform(), glm::vec3(static_cast<float>(r.range(-100, 100)), 0, static_cast<float>(r.range(-100, 100))));
}

glm::vec3 SimpleEnemy::stepToward(glm::vec3 from, glm::vec3 to, float step) {
  if (!(step > 0) || !std::isfinite(step)) return from;
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  // Landing on the goal itself makes arrival exact. It also takes care of a zero distance: the
  // step is above 0 by now, so the division does not see a length of 0.
  return len <= step ? to : from + d * (step / len);
}

void SimpleEnemy::faceLevel(engine::Transform& t, glm::vec3 point) {
  glm::vec3 to = point - t.position();
  to.y = 0;
  if (glm::length(to) < 1e-4f) return;
  t.setRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
}

void SimpleEnemy::sideStep(engine::Component& mover, glm::vec3& targetPos, glm::vec3 initialPos, glm::vec3 farPos,
                           bool& isMoveRight, float speed) {
  engine::Transform& t = mover.transform();
  const glm::vec3 next = stepToward(t.position(), targetPos, speed * mover.world().time().deltaTime());
  t.setPosition(next);
  if (glm::distance(next, targetPos) >= kSideStepArrive) return;
  // The exact comparison works as long as the goal is a copy of one end rather than a computed
  // point; a goal that is neither end becomes farPos.
  targetPos = targetPos == farPos ? initialPos : farPos;
  isMoveRight = !isMoveRight;
  // isMoveRight already holds its new value here: just turned true, it clears the left walk and
  // sets the right one.
  setAnimBool(mover, isMoveRight ? "walkLeftWhileAiming" : "walkRightWhileAiming", false);
  setAnimBool(mover, isMoveRight ? "walkRightWhileAiming" : "walkLeftWhileAiming", true);
}

void SimpleEnemy::setAnimBool(const engine::Component& c, const char* name, bool value) {
  if (auto* a = c.gameObject().getComponent<engine::Animator>()) a->setBool(name, value);
}

void SimpleEnemy::dieByBulletBody(engine::GameObject* enemyObj, glm::vec3 direction) {
  if (!hasRagdoll) {
    trigger("dieByBullet");
    return;
  }
  // The order matters: the rigid bodies take the animated pose, the animator stops driving the
  // figure, physics takes the bodies over, and the joints then connect parts that are already in
  // place.
  if (auto* figure = gameObject().getComponent<engine::SoldierFigure>()) figure->placeBodiesOnPose();
  if (engine::Animator* a = anim()) a->setEnabled(false);
  for (engine::Rigidbody* b : gameObject().getComponentsInChildren<engine::Rigidbody>()) {
    b->setUseGravity(true);
    b->setKinematic(false);
  }
  for (CharacterJoint* joint : gameObject().getComponentsInChildren<CharacterJoint>()) joint->connect();
  if (auto* figure = gameObject().getComponent<engine::SoldierFigure>()) figure->ragdoll = true;
  if (!enemyObj) return;
  const glm::vec3 push = direction * kRagdollPush;
  // A push that is infinite or not a number is left out, as it would spoil the body's motion; the
  // ragdoll then simply drops.
  if (auto* body = enemyObj->getComponent<engine::Rigidbody>();
      body && std::isfinite(push.x) && std::isfinite(push.y) && std::isfinite(push.z))
    body->AddForce(push, engine::ForceMode::Impulse);
}

void SimpleEnemy::dieByGrenadeBody() {
  if (engine::Animator* a = anim()) a->applyRootMotion = true;
  setCollidersEnabled(false);
  // The integer range leaves out its upper end, so this draws 0 or 1.
  trigger(world().random().range(0, 2) == 0 ? "dieByGrenade1" : "dieByGrenade2");
}

void SimpleEnemy::setCollidersEnabled(bool enabled) {
  for (const auto& ref : colliders)
    if (engine::Collider* c = ref.get()) c->setEnabled(enabled);
}

void SimpleEnemy::takeHit(int hitStrength, engine::Ref<engine::GameObject> enemyObj, glm::vec3 direction) {
  if (isDead) return;
  HP -= hitStrength;
  if (HP > 0) return;
  stopEverything();
  dieByBulletBody(enemyObj.get(), direction);
  reportKill();
  setCollidersEnabled(false);
  target.reset();
}

void SimpleEnemy::hitByGrenade(float /*damage*/, glm::vec3 grenadePos) {
  if (isDead) return;
  // The damage passed in is not used; the distance from the enemy's own position decides alone.
  HP -= grenadeLossAt(glm::distance(transform().position(), grenadePos));
  if (HP > 0) return;
  stopEverything();
  HP = 0;
  dieByGrenadeBody();
  reportKill();
  target.reset();
}

void SimpleEnemy::reportKill() {
  LevelController* level = levelController.get();
  // An enemy with no level of its own reports to the level of the running game controller; with
  // neither, the kill goes uncounted and is only logged.
  if (!level)
    if (GameController* gc = GameController::instance.get()) level = gc->level.get();
  if (!level) {
    engine::logWarning("\"" + gameObject().name() + "\": no level to report the kill to");
    return;
  }
  level->EnemyKilled(&gameObject());
}

GameController* SimpleEnemy::gameController() const {
  if (LevelController* level = levelController.get())
    if (GameController* gc = level->gc.get()) return gc;
  return GameController::instance.get();
}

void SimpleEnemy::setBool(const char* name, bool value) const {
  if (engine::Animator* a = anim()) a->setBool(name, value);
}

void SimpleEnemy::trigger(const char* name) const {
  if (engine::Animator* a = anim()) a->setTrigger(name);
}
