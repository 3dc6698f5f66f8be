/*
 * Fires an NPC's weapon in bursts, each shot an instant ray from its eyes. Fire opens a burst and
 * shoots at once; onUpdate sends the remaining shots until the count is reached or the target is
 * gone. fireOneShot aims, finds the first object in the way, hands it to hitObject for the damage,
 * then shows the tracer, sound and flash. Both Fire and onUpdate measure fireRate from
 * lastShotTime, and doneShooting is false while a burst runs.
 */
#include "enemies/NPCAttack.h"

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/GameLayers.h"
#include "enemies/LocationDamage.h"
#include "enemies/PlayerLink.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderLayer.h"
#include "player/ExplosiveObject.h"
#include "player/FPSPlayer.h"
#include "player/MineExplosion.h"

namespace {
constexpr float kNoSpreadDistance = 2.5f;
// Part of fireRate for which the flash stays lit: about 0.032 s at the default 0.097 s.
constexpr float kMuzzleFlashShare = 0.33f;
// Enemy fire must be seen from where it lands: slower, thicker and warmer streaks than the
// player's own, so a shot coming in reads at 30 m on a phone.
const engine::TracerSettings kEnemyTracer{180.0f, 4.0f, 0.07f, {1.0f, 0.7f, 0.3f, 1.0f}};
}  // namespace

void NPCAttack::onCreate() {
  if (!AIComponent) AIComponent = gameObject().getComponent<AI>();
  if (!gunFx) gunFx = gameObject().getComponent<engine::AudioSource>();
  if (engine::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

void NPCAttack::Fire() {
  const double now = world().time().time();
  // doneShooting is not tested, so a call in the middle of a burst, once fireRate has passed,
  // starts the count again.
  if (reloading || now - lastShotTime < fireRate) return;
  shotsFired = 0;
  // The + 1 lets randomShots itself be drawn: burstShots 3 and randomShots 2 give 3 to 5 shots.
  randShotsAmt = world().random().range(0, randomShots + 1);
  shootStartTime = now;
  doneShooting = false;
  // This shot does not depend on the burst length, so one goes out even when burstShots and
  // randomShots are both 0.
  fireOneShot();
}

// A target with an AI counts as long as that AI is enabled; without one it must be the player or
// an object under him.
bool NPCAttack::targetStillThere() const {
  const AI* ai = AIComponent.get();
  if (!ai || !ai->target) return false;
  if (const AI* npc = ai->TargetAIComponent.get()) return npc->enabled();
  return player_link::isPlayer(ai->target.get());
}

void NPCAttack::onUpdate() {
  const double now = world().time().time();
  // The flash and the shooting flag are handled before the doneShooting return; otherwise the
  // flash of a burst's last shot would stay lit.
  if (engine::GameObject* flash = muzzleFlash.get())
    if (flash->activeSelf() && now - lastShotTime >= kMuzzleFlashShare * fireRate) flash->setActive(false);
  if (shooting && now - lastShotTime >= fireRate) shooting = false;
  if (doneShooting) return;
  if (shotsFired < burstShots + randShotsAmt && targetStillThere()) {
    // The wait is tested inside the branch on purpose: joined to the condition above, it would end
    // the burst on the first frame between two shots. At most one shot leaves per update, so at 30
    // frames a second a fireRate of 0.097 s becomes one shot every third frame, 0.1 s.
    if (now - lastShotTime >= fireRate) fireOneShot();
  } else {
    shotsFired = 0;
    doneShooting = true;
  }
}

void NPCAttack::fireOneShot() {
  AI* ai = AIComponent.get();
  if (!ai) return;
  engine::Random& random = world().random();
  // The aim point is where the NPC last saw its target; up close it cannot miss.
  glm::vec3 aim = ai->lastVisibleTargetPosition;
  // The error is added at the aim point in world units, so its angle shrinks with distance: 0.5 on
  // one axis is about 0.1 radians at 5 units but 0.01 at 50.
  if (ai->targetDistance >= kNoSpreadDistance)
    aim += glm::vec3(random.range(-inaccuracy, inaccuracy), random.range(-inaccuracy, inaccuracy),
                     random.range(-inaccuracy, inaccuracy));
  targetPos = aim;
  const glm::vec3 origin = ai->eyePosition();
  glm::vec3 direction = aim - origin;
  const float length = glm::length(direction);
  // When the aim point coincides with the eyes, dividing by the length would give an invalid
  // direction, so the NPC shoots straight ahead.
  direction = length > 1e-4f ? direction / length : transform().forward();

  damageAmt = random.range(damage, damage * 2);
  // Stays at full range if nothing is struck, so that a miss still has an end for its tracer.
  glm::vec3 end = origin + direction * range;
  if (auto* physics = world().service<engine::PhysicsLayer>()) {
    // The loop stops at the first hit it accepts, so it relies on the hits coming nearest first. A
    // single raycast would not do, because some hits have to be passed over.
    for (const engine::Hit& hit :
         physics->raycastAll(origin, direction, range, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
      engine::GameObject* o = hit.gameObject();
      // The ray starts inside the shooter, whose own colliders must not stop it.
      if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
      // A soldier does not shoot his own side: the shot goes past a comrade in the line of fire
      // (a wave closing on the player comes in files, each man behind the next).
      if (const AI* other = o->getComponentInParent<AI>(); other && other->factionNum == ai->factionNum) continue;
      end = hit.point;
      hitObject(*o, hit.point, direction, origin, hit.rigidbody, hit.tag);
      break;
    }
  }

  // Only the streak starts at the muzzle. The ray runs from the eyes, so moving muzzlePoint does
  // not change what is hit.
  tracerStart = muzzlePoint ? muzzlePoint->transform().position() : origin;
  tracerEnd = end;
  // A bite leaves no streak.
  if (!isMeleeAttack)
    if (auto* render = world().service<engine::RenderLayer>()) render->addTracer(tracerStart, tracerEnd, kEnemyTracer);
  if (engine::AudioSource* source = gunFx.get(); source && !firesnd.empty()) {
    source->pitch = random.range(fireFxRandPitch, 1.0f);
    source->apply();
    source->PlayOneShot(firesnd, 1);
  }
  ++shotsFired;
  lastShotTime = world().time().time();
  shooting = true;
  if (engine::GameObject* flash = muzzleFlash.get()) flash->setActive(true);
}

void NPCAttack::hitObject(engine::GameObject& object, const glm::vec3& point, const glm::vec3& direction,
                          const glm::vec3& origin, engine::Rigidbody* body, const std::string& surface) {
  // Dividing by the step length makes the push over one physics step the same whatever that length
  // is. With force 20 and a step of 0.02 s this is 20 / 2 = 10, which over the step gives 0.2.
  if (body && !body->isKinematic)
    body->AddForceAtPosition(direction * (force / (world().time().fixedDeltaTime() * 100)), point,
                             engine::ForceMode::Force);
  // Only chooses the impact sound; who is hurt depends on the layer and the components found
  // below.
  bool flesh = surface == "Flesh";
  switch (object.layer()) {
    case layers::kPlayer:
    case layers::kPlayerLean:
      // The lean collider forwards its hits to the body it belongs to.
      if (auto* player = object.getComponentInParent<FPSPlayer>()) {
        player_link::damage(*player, damageAmt, &gameObject(), isMeleeAttack);
        flesh = true;
      }
      break;
    case layers::kCharacters:
      // An object with its own CharacterDamage takes the hit directly. Otherwise the body part
      // passes it on, and since isPlayer is false its multiplier is not used.
      if (auto* character = object.getComponent<CharacterDamage>()) {
        character->ApplyDamage(damageAmt, direction, origin, &gameObject(), false, false, body, force);
        flesh = true;
      } else if (auto* part = object.getComponent<LocationDamage>()) {
        part->ApplyDamage(damageAmt, direction, origin, &gameObject(), false, false);
        flesh = true;
      }
      break;
    case layers::kProps:
      if (auto* explosive = object.getComponent<ExplosiveObject>()) explosive->ApplyDamage(damageAmt);
      else if (auto* mine = object.getComponent<MineExplosion>()) mine->ApplyDamage(damageAmt);
      break;
    default:
      break;
  }
  // A bite is heard by its own snap (the attack sound), not by a bullet's impact.
  if (isMeleeAttack) return;
  if (auto* audio = world().service<engine::AudioLayer>())
    audio->playClipAtPoint({"sound", flesh ? "bullet_impact_flesh" : "bullet_impact_hard"}, point, 0.8f);
}

// lastShotTime is not listed, so code that goes by field names cannot read it.
void NPCAttack::reflect(engine::TypeBuilder<NPCAttack>& t) {
  t.field("enemyType", &NPCAttack::enemyType)
      .field("range", &NPCAttack::range)
      .field("inaccuracy", &NPCAttack::inaccuracy)
      .field("fireRate", &NPCAttack::fireRate)
      .field("burstShots", &NPCAttack::burstShots)
      .field("randomShots", &NPCAttack::randomShots)
      .field("force", &NPCAttack::force)
      .field("damage", &NPCAttack::damage)
      .field("isMeleeAttack", &NPCAttack::isMeleeAttack)
      .field("firesnd", &NPCAttack::firesnd)
      .field("fireFxRandPitch", &NPCAttack::fireFxRandPitch)
      .field("muzzleFlash", &NPCAttack::muzzleFlash)
      .field("muzzlePoint", &NPCAttack::muzzlePoint)
      .field("gunFx", &NPCAttack::gunFx)
      .field("damageAmt", &NPCAttack::damageAmt)
      .field("doneShooting", &NPCAttack::doneShooting)
      .field("shotsFired", &NPCAttack::shotsFired)
      .field("randShotsAmt", &NPCAttack::randShotsAmt)
      .field("shooting", &NPCAttack::shooting)
      .field("reloading", &NPCAttack::reloading)
      .field("shootStartTime", &NPCAttack::shootStartTime)
      .field("targetPos", &NPCAttack::targetPos)
      .field("tracerStart", &NPCAttack::tracerStart)
      .field("tracerEnd", &NPCAttack::tracerEnd)
      .field("AIComponent", &NPCAttack::AIComponent)
      .method("Fire", &NPCAttack::Fire);
}
