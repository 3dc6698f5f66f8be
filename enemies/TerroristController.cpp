// TerroristController.cpp: creation, set-up, the per-frame tick, alerting and the flash.
#include "enemies/TerroristController.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/EnemyLocator.h"
#include "enemies/RemoveBody.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AppServices.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/MiniMap.h"

namespace {
constexpr float kSetupDelay = 1;
constexpr float kAlertSoundDelayMax = 3;
// The kinds' routine names, as setup writes them and getAlert reads them.
struct KindName {
  TerroristController::Enemies kind;
  const char* name;
};
// The strings must match those compared in startCombatRoutine() letter for letter; a kind added
// here without a branch there would have no combat routine when alerted.
constexpr KindName kKindNames[] = {
    {TerroristController::Enemies::Chief, "Chiefs"},
    {TerroristController::Enemies::Commandor, "Commandors"},
    {TerroristController::Enemies::Soldier, "Soldiers"},
    {TerroristController::Enemies::Ranger, "Rangers"},
    {TerroristController::Enemies::Roof, "RoofTarget"},
    {TerroristController::Enemies::rocketLauncher, "rocketLauncher"},
    {TerroristController::Enemies::Tactical, "Tactical"},
    {TerroristController::Enemies::TacticalExpert, "TacticalExpert"},
};
}  // namespace

void TerroristController::onCreate() {
  // recoverFromFlash() counts flashTime itself down, so the full length is kept here to refill it.
  initialFlashTime = flashTime;
  myTransform = &gameObject();
  totalhealth = Health;
  if (auto* remover = gameObject().getComponent<RemoveBody>()) {
    RemoveBodyComponent = remover;
    // Its clock starts when it is first enabled, so keeping it off now stops a living enemy from
    // being removed.
    remover->setEnabled(false);
  }
  HealthLocator = gameObject().getComponent<EnemyLocator>();
  // Looked up before the voice is added below, so that it cannot find the voice in place of the
  // gun's source.
  audioController = gameObject().getComponent<engine::AudioSource>();
  // The voice gets its own source, so a shot never cuts off a cry.
  auto& voice = gameObject().addComponent<engine::AudioSource>(false);
  if (const engine::AudioSource* gun = audioController.get()) {
    voice.spatialBlend = gun->spatialBlend;
    voice.minDistance = gun->minDistance;
    voice.maxDistance = gun->maxDistance;
    voice.rolloffMode = gun->rolloffMode;
    voice.apply();
  }
  audioSouce = &voice;
  FireBurst = FireClipSize;
  Anim = gameObject().getComponentInChildren<engine::Animator>();
  if (!Anim) Anim = gameObject().getComponent<engine::Animator>();
  if (!Anim) engine::logWarning("TerroristController on \"" + gameObject().name() + "\": no Animator, it cannot be seen to move");
  setFloat("InputMagnitude", 0);
  navAgent = gameObject().getComponent<engine::NavMeshAgent>();
  if (!navAgent) engine::logWarning("TerroristController on \"" + gameObject().name() + "\": no NavMeshAgent, it cannot move");
}

void TerroristController::onStart() {
  // A player that is already set is kept; the tags are tried only to fill an empty one.
  if (!player) player = world().findWithTag("target");
  // The game's player carries no "target": his hit point at the chest is what enemies aim at.
  if (!player) player = world().findWithTag("PlayerHitPoint");
  if (!player) player = world().findWithTag("Player");
  invoke("setup", kSetupDelay);
}

void TerroristController::createIconOnActiveMap() {
  engine::ui::MiniMap* map = world().findObjectOfType<engine::ui::MiniMap>();
  if (!map) {
    engine::logWarning("TerroristController on \"" + gameObject().name() + "\": no active mini-map to show its icon on");
    return;
  }
  map->registerObject(gameObject());
}

void TerroristController::onDestroy() {
  if (EnemyLocator* bar = HealthLocator.get()) bar->DestroyHealthBar();
}

void TerroristController::setup() {
  if (EnemyLocator* bar = HealthLocator.get()) bar->updateBarValue(1);
  canAlertOther = true;
  // This must have run before an alert can pick a routine, since startCombatRoutine() goes by
  // MyName.
  for (const KindName& k : kKindNames)
    if (k.kind == TypeOfEnemies) MyName = k.name;
  // Behaviours that fall to the default, such as AIMING_PLAYER, Crouching and the tactical ones,
  // need no start: behaviourTick() drives them frame by frame. STANDING and RUNING are the other
  // way round, started here and without a case there.
  switch (CurrentBehave) {
    case Behave::STANDING:
      standing();
      break;
    case Behave::AIMING_RANDOM:
    case Behave::StandingRoof:
      aiming();
      break;
    case Behave::WALKING:
      startRoutine(_roaming());
      break;
    case Behave::RUNING:
      runing("Alert");
      break;
    case Behave::AIMING_WALKING:
      aiming();
      walking();
      break;
    case Behave::AIMING_WALKING_PLAYER:
      aimingToPlayer();
      walking();
      break;
    case Behave::AIMING_RUNING:
      aiming();
      runing("Alert");
      break;
    case Behave::AIMING_RUNING_PLAYER:
      aimingToPlayer();
      runing("Alert");
      break;
    default:
      break;
  }
}

// The order counts. Sight comes back before the shot, so a shot in that same frame is no longer
// scattered, and the behaviour runs last, so a change it makes to IsShoot is first acted on in the
// next frame.
void TerroristController::onUpdate() {
  if (animDead()) return;
  const float dt = world().time().deltaTime();
  recoverFromFlash(dt);
  fireWhenDue(dt);
  alertByKey();
  behaviourTick();
}

void TerroristController::recoverFromFlash(float dt) {
  if (!isFlashed) return;
  flashTime -= dt;
  if (flashTime > 0) return;
  isFlashed = false;
  setBool("isFlash", false);
  // Refilled for the next flash. A second flash during blindness does not refill it, so the
  // blindness still ends when the first countdown does.
  flashTime = initialFlashTime;
}

void TerroristController::fireWhenDue(float dt) {
  if (!getBool("IsShoot")) return;
  bulletTime += dt;
  // fireRate is a gap in seconds, not shots per second. With 0.1 and frames of 0.04 s the sum
  // reaches 0.04, 0.08 and 0.12, so it fires on the third frame. The surplus 0.02 is dropped by
  // the reset, and one frame fires at most one shot.
  if (!(bulletTime > fireRate)) return;
  bulletTime = 0;
  --FireBurst;
  fireShot();
}

// The shot is counted and heard even when there is no muzzle or bullet to make one from.
void TerroristController::fireShot() {
  ++shotsFired;
  if (const engine::GameObject* muzzle = bulletSpawnPoint.get(); muzzle && !bullet.empty()) {
    glm::vec3 at = muzzle->transform().position();
    glm::quat rotation(1, 0, 0, 0);
    const glm::vec3 to = targetPosition() - at;
    // With the target right at the muzzle there is no direction to normalize, and the bullet keeps
    // the unturned rotation.
    if (glm::length(to) > 1e-4f) {
      const glm::vec3 dir = glm::normalize(to);
      // Near the vertical the usual up vector would be almost parallel to the direction, so the Z
      // axis is used instead.
      const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      rotation = glm::quatLookAtLH(dir, up);
    }
    engine::Random& r = world().random();
    const float spread = std::abs(bulletInaccuracy);
    // Multiplied on the right, the spread turns the bullet about its own axes, up or down and
    // sideways, whichever way it is aimed. The absolute value above keeps the range in order for a
    // negative setting.
    rotation = rotation * engine::eulerToQuat({r.range(-spread, spread), r.range(-spread, spread), 0});
    if (isFlashed && bulletInaccuracyWhileFlashed > 0) {
      const int n = bulletInaccuracyWhileFlashed;
      // Shifts the starting point by whole units on each axis; with n = 2 that is -2 to 1, as the
      // integer range leaves out its upper end. The rotation was worked out before, so the bullet
      // flies parallel to the aimed line but beside it.
      at += glm::vec3(r.range(-n, n), r.range(-n, n), r.range(-n, n));
    }
    // The bullet leaves along its forward when it is made, so it is made already turned.
    if (!world().instantiate(bullet.name, at, rotation))
      engine::logError("TerroristController on \"" + gameObject().name() + "\": bullet \"" + bullet.name +
                       "\" is not a template, nothing fired");
  }
  // Three clips play in the order 0, 1, 2, 0. An empty list fails this test at index 0, which also
  // keeps the remainder below from dividing by zero.
  if (index < static_cast<int>(FireSound.size())) {
    if (engine::AudioSource* gun = audioController.get()) gun->PlayOneShot(FireSound[static_cast<std::size_t>(index)], 1);
    index = (index + 1) % static_cast<int>(FireSound.size());
  }
}

void TerroristController::alertByKey() {
  // A debug alert for scripted and headless runs; at a window A strafes left and nothing else.
  if (world().app().playedAtWindow()) return;
  const engine::Input* input = world().system<engine::Input>();
  if (input && input->keyUp("a")) getAlert();
}

// As long as arrived() holds, a case repeats its halt() and its flag changes every frame, so these
// must bear repeating.
void TerroristController::behaviourTick() {
  switch (CurrentBehave) {
    case Behave::AIMING_RANDOM:
      standing();
      break;
    case Behave::AIMING_PLAYER:
      // Holds its fire on the way and aims only once it has arrived, whereas AggressiveBeh below
      // aims on the move as well.
      if (!arrived()) {
        setBool("IsShoot", false);
      } else {
        halt();
        aimingToPlayer();
      }
      break;
    case Behave::Crouching:
      StandingAimingToPlayer();
      break;
    case Behave::WALKING:
      if (arrived()) {
        halt();
        IsPlayerWalking = false;
      }
      break;
    case Behave::StandingRoof:
      Standing_Roof_Aiming();
      break;
    case Behave::AggressiveBeh:
      if (arrived()) halt();
      aimingToPlayer();
      break;
    case Behave::TacticalShoot:
      if (arrived()) {
        halt();
        MoveAndFireWaitNext = false;
        WaitForAttackDelay = false;
        aimingToPlayer();
      } else if (!WaitForAttackDelay) {
        // On the way it aims only while WaitForAttackDelay is clear; arriving clears that flag and
        // aims in any case.
        aimingToPlayer();
      }
      break;
    case Behave::TacticalMove:
      // Repeated every frame, so a shot order given by something else does not last while it
      // moves.
      setBool("IsShoot", false);
      if (arrived()) {
        WaitForCoverDelay = false;
        halt();
      }
      break;
    case Behave::TacticalMoveAndFire:
      if (arrived()) {
        halt();
        // Arrival sets this flag, while arrival in TacticalShoot clears it.
        MoveAndFireWaitNext = true;
        WaitForAttackDelay = false;
      }
      aimingToPlayer();
      break;
    default:
      break;
  }
}

void TerroristController::getAlert() {
  // Works once per setup(): the flag is cleared below, so a second alert does not restart the
  // fight.
  if (!canAlertOther) return;
  cancelInvoke("AlerfSoundWithDelay");
  // The random wait of up to 3 s spreads out the cries of enemies alerted together.
  invoke("AlerfSoundWithDelay", world().random().range(0.f, kAlertSoundDelayMax));
  // Has to come before the combat routine is started, or it would stop that one too. It also ends
  // the roaming begun in setup().
  stopAllRoutines();
  canAlertOther = false;
  startCombatRoutine();
}

// A name that matches no branch starts nothing, and the enemy is left without a routine, as
// getAlert() has just stopped them all.
void TerroristController::startCombatRoutine() {
  if (MyName == "Chiefs") startRoutine(_reload_and_shoot());
  else if (MyName == "Soldiers") startRoutine(_roaming_standing_shooting());
  else if (MyName == "Rangers" || MyName == "RoofTarget") startRoutine(_standing_shooting());
  else if (MyName == "rocketLauncher") startRoutine(RocketLauncherBehaviour());
  else if (MyName == "Commandors") startRoutine(AggressiveBehaviour());
  else if (MyName == "Tactical") startRoutine(TacticalEnemyBehaviour());
  else if (MyName == "TacticalExpert") startRoutine(TacticalExpertStatic());
}

void TerroristController::AlerfSoundWithDelay() { playRandom(AlertSounds); }

void TerroristController::MakeEnemyFlash() {
  if (dead) return;
  playRandom(flashSound);
  setBool("isFlash", true);
  isFlashed = true;
}

void TerroristController::playRandom(const Sounds& clips) {
  engine::AudioSource* voice = audioSouce.get();
  if (!voice || clips.empty()) return;
  // The upper end is left out, so the pick is a valid index; the empty list has returned already.
  const auto pick = static_cast<std::size_t>(world().random().range(0, static_cast<int>(clips.size())));
  voice->PlayOneShot(clips[pick], 1);
}

glm::vec3 TerroristController::targetPosition() const {
  const engine::GameObject* p = player.get();
  // Without a player this is a point one unit ahead of the enemy, so callers still get a place to
  // aim at.
  return p ? p->transform().position() : transform().position() + transform().forward();
}

glm::vec3 TerroristController::aimPoint() const {
  const bool crouched = getBool("isCrouch");
  return transform().position() + glm::vec3(0, crouched ? 0.9f : 1.35f, 0);
}

bool TerroristController::animDead() const {
  const engine::Animator* a = Anim.get();
  // The parameter is looked for first, so an animator without "IsDead" counts as alive, as does an
  // enemy with no animator.
  return a && a->hasParameter("IsDead") && a->getBool("IsDead");
}

void TerroristController::setBool(const char* name, bool value) const {
  if (engine::Animator* a = Anim.get()) a->setBool(name, value);
}

void TerroristController::setFloat(const char* name, float value) const {
  if (engine::Animator* a = Anim.get()) a->setFloat(name, value);
}

bool TerroristController::getBool(const char* name) const {
  const engine::Animator* a = Anim.get();
  // False without an animator, so such an enemy does not fire: fireWhenDue() waits for IsShoot.
  return a && a->getBool(name);
}

void TerroristController::trigger(const char* name) const {
  if (engine::Animator* a = Anim.get()) a->setTrigger(name);
}
