/*
 * Takes an NPC from its first wound to a ragdoll or a replacement corpse. ApplyDamage is the way
 * in: it filters the hit, may turn the NPC on its attacker, lowers hitPoints, then either cries
 * out or hands over to die. The hit's origin, direction and explosion flag are kept in members,
 * because the steps that push the body read them from there and not from arguments. die first
 * reports the death, then chooses between becomeRagdoll and replaceBody by the number of live
 * rigid bodies. onEnable supplies the starting health and the body list that these decisions rest
 * on.
 */
#include "enemies/CharacterDamage.h"

#include <algorithm>

#include "enemies/AI.h"
#include "enemies/Chance.h"
#include "enemies/CharacterJoint.h"
#include "enemies/NPCRegistry.h"
#include "enemies/NamedCall.h"
#include "enemies/PlayerLink.h"
#include "enemies/RemoveBody.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DogFigure.h"
#include "engine/render/SceneComponents.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "player/FPSPlayer.h"

namespace {

// Share of the starting health below which a hit turns the NPC on its attacker. It is tested
// before the new hit is subtracted: at 100 starting points a first hit of 50 does not trigger it,
// the next one does, at 50 / 100 = 0.5.
constexpr float kTurnOnAttackerHealth = 0.65f;
constexpr float kBackstabFactor = 32;

// Calls the spawner's operation by name, so no spawner type is needed here. A spawner without it
// costs only a warning; the death goes on.
void tellSpawner(engine::Component& spawner, AI& npc) {
  if (!callOperation(spawner, "UnregisterSpawnedNPC", engine::Json::array({"npc"}), {&npc.gameObject(), &npc}))
    engine::logWarning("NPC \"" + npc.gameObject().name() + "\": its spawner has no UnregisterSpawnedNPC(npc)");
}

// The dead body takes the pose of the living one, part by part, matched by name.
void copyPose(const engine::GameObject& from, engine::GameObject& to) {
  // The parent is posed before its children, since moving it afterwards would carry the posed
  // children along. Scale is left alone.
  to.transform().setPosition(from.transform().position());
  to.transform().setRotation(from.transform().rotation());
  for (engine::GameObject* child : to.children())
    for (engine::GameObject* source : from.children())
      if (source->name() == child->name()) {
        // The first source child of that name wins, so siblings sharing a name all take its pose.
        // A part without a namesake is not descended into.
        copyPose(*source, *child);
        break;
      }
}

// Contacts are switched off pair by pair, so 10 body colliders and 2 player colliders make 20
// calls. Without physics or a player nothing is done.
void ignorePlayer(engine::World& world, engine::GameObject& body) {
  auto* physics = world.service<engine::PhysicsLayer>();
  FPSPlayer* player = player_link::find(world);
  if (!physics || !player) return;
  const auto playerColliders = player->gameObject().getComponentsInChildren<engine::Collider>();
  for (engine::Collider* c : body.getComponentsInChildren<engine::Collider>())
    for (engine::Collider* p : playerColliders) physics->ignoreCollision(*c, *p);
}

}  // namespace

void CharacterDamage::onCreate() {
  // Only empty references are looked up; one set beforehand is kept.
  if (!AIComponent) AIComponent = gameObject().getComponent<AI>();
  if (AI* ai = AIComponent.get()) enemyType = ai->enemyType;
  if (!RemoveBodyComponent) RemoveBodyComponent = gameObject().getComponent<RemoveBody>();
  sloMoDeathChance = std::clamp(sloMoDeathChance, 0.0f, 1.0f);
}

void CharacterDamage::onEnable() {
  // Taken anew at each enabling: an NPC enabled again with 40 points measures its later losses
  // against 40.
  initialHitPoints = hitPoints;
  // Without this, a second enabling would list each body twice, and a single rigid body would
  // count as a ragdoll.
  bodies.clear();
  for (engine::Rigidbody* b : gameObject().getComponentsInChildren<engine::Rigidbody>({.includeInactive = true}))
    bodies.emplace_back(b);
}

void CharacterDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  engine::Ref<engine::GameObject> attacker, bool isPlayer, bool isExplosion,
                                  engine::Ref<engine::Rigidbody> hitBody, float bodyForce) {
  if (isPlayer && isFriendlyWolf) return;
  // This keeps death to one time: after the fatal hit hitPoints is 0 or less, so later hits cannot
  // repeat the reports or the body swap unless something raises it again.
  if (hitPoints <= 0) return;
  // A NaN would make hitPoints NaN, which is neither <= 0 nor > 0: the NPC would fall through to
  // die, and do so again at each later hit.
  if (!std::isfinite(damage)) {
    engine::logError("CharacterDamage on \"" + gameObject().name() + "\": a hit of non-finite damage is ignored");
    return;
  }
  // Either the flag or the attacker object is enough to make it the player's hit.
  const bool fromPlayer = isPlayer || player_link::isPlayer(attacker.get());
  AI* ai = AIComponent.get();
  if (ai && !ai->damaged && !ai->huntPlayer && initialHitPoints > 0 && hitPoints / initialHitPoints < kTurnOnAttackerHealth &&
      attacker && !isExplosion)
    turnOnAttacker(*ai, attacker.get(), fromPlayer);

  // A hit that kills by its own damage ends here at exactly 0, before the backstab test, so it
  // starts no backstab slow motion.
  if (hitPoints - damage <= 0) {
    hitPoints = 0;
  } else if (FPSPlayer* player = fromPlayer ? player_link::find(world()) : nullptr;
             player && ai && ai->isBehind(player->transform().position()) && player_link::holdsMeleeAttack(*player)) {
    // This may go below 0: with 100 points left, a stab of 5 takes 160 and leaves -60, which the
    // test further down treats as death.
    hitPoints -= kBackstabFactor * damage;
    if (sloMoBackstab) player_link::startBulletTime(*player, sloMoBackstabTime);
  } else {
    hitPoints -= damage;
  }

  // Stored before die runs, because becomeRagdoll, replaceBody and pushDeadBody read them.
  attackerPos2 = attackerPos;
  attackDir2 = attackDir;
  explosionCheck = isExplosion;
  if (ai) ai->attackedTime = world().time().time();
  // The shooter sees the hit land: the body flashes.
  if (auto* figure = gameObject().getComponent<engine::SoldierFigure>()) figure->Flash();
  if (auto* figure = gameObject().getComponent<engine::DogFigure>()) figure->Flash();
  if (hitPoints > 0) {
    cryOut();
    return;
  }
  die(fromPlayer, hitBody.get(), bodyForce);
}

void CharacterDamage::cryOut() {
  auto* audio = world().service<engine::AudioLayer>();
  if (!audio || hitSounds.empty()) return;
  // Relies on the integer range leaving out its upper end: with 3 sounds the index must be 0, 1 or
  // 2.
  const auto& clip = hitSounds[static_cast<std::size_t>(world().random().range(0, static_cast<int>(hitSounds.size())))];
  audio->playClipAtPoint(clip, transform().position(), 1.0f);
}

// Another NPC becomes the target only if its AI, on the attacker or above it, belongs to a
// different faction. The target, its AI and its eye height are set together so that they describe
// the same NPC.
void CharacterDamage::turnOnAttacker(AI& ai, engine::GameObject* attacker, bool fromPlayer) {
  if (fromPlayer) {
    if (!ai.ignoreFriendlyFire) {
      ai.FPSPlayerComponent = player_link::find(world());
      if (ai.FPSPlayerComponent) {
        ai.targetPlayer();
        ai.playerAttacked = true;
      }
    }
  } else if (AI* other = attacker->getComponentInParent<AI>({.includeInactive = true});
             other && other != &ai && other->factionNum != ai.factionNum) {
    ai.target = &other->gameObject();
    ai.TargetAIComponent = other;
    ai.targetEyeHeight = other->eyeHeight;
  }
  // Set even when no target was chosen, so ApplyDamage does not come back here while the flag
  // stands.
  ai.damaged = true;
}

void CharacterDamage::die(bool fromPlayer, engine::Rigidbody* hitBody, float bodyForce) {
  // Listeners, level, registry and spawner are told while the NPC's object still exists;
  // replaceBody hides and destroys it.
  onDie.invoke();
  AI* ai = AIComponent.get();
  if (ai)
    if (engine::AudioSource* voice = ai->vocalFx.get()) voice->Stop();
  if (!isFriendlyWolf)
    if (GameController* gc = GameController::instance.get())
      if (LevelController* level = gc->level.get()) level->EnemyKilled(&gameObject());
  if (fromPlayer && chance(world().random(), sloMoDeathChance))
    if (FPSPlayer* player = player_link::find(world())) player_link::startBulletTime(*player, sloMoDeathTime);

  if (auto* audio = world().service<engine::AudioLayer>(); audio && !dieSound.empty())
    audio->system().playClipAtPoint(audio->clip(dieSound), transform().position(), 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);
  if (ai) {
    if (NPCRegistry* registry = ai->NPCRegistryComponent.get()) registry->UnregisterNPC(ai);
    if (engine::Component* spawner = ai->NPCSpawnerComponent.get()) tellSpawner(*spawner, *ai);
    ai->stopForDeath();
  }

  // Whichever way it falls, it falls from the pose it died in.
  if (auto* figure = gameObject().getComponent<engine::SoldierFigure>()) figure->placeBodiesOnPose();
  // References that have gone empty since onEnable are not counted. Two or more live bodies make a
  // ragdoll, one or none a replacement.
  std::size_t liveBodies = 0;
  for (const auto& b : bodies) liveBodies += b ? 1 : 0;
  if (liveBodies > 1) becomeRagdoll(hitBody, bodyForce);
  else replaceBody();
}

// Going limp happens once, behind ragdollActive; the push and the removal settings lie outside
// that guard.
void CharacterDamage::becomeRagdoll(engine::Rigidbody* hitBody, float bodyForce) {
  if (!ragdollActive) {
    ragdollActive = true;
    // The movement capsule and the animation give the body over to its parts.
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) c->setEnabled(false);
    if (AI* ai = AIComponent.get())
      if (engine::Animator* anim = ai->AnimatorComponent.get()) anim->setEnabled(false);
    for (const auto& ref : bodies)
      if (engine::Rigidbody* b = ref.get()) {
        b->setUseGravity(true);
        b->setKinematic(false);
      }
    // connect takes each part's present transform as the joint's rest pose, so the parts must
    // already stand in the pose of death. It skips a joint that exists.
    for (CharacterJoint* joint : gameObject().getComponentsInChildren<CharacterJoint>()) joint->connect();
    ignorePlayer(world(), gameObject());
    // The figure follows the falling parts from now on.
    if (auto* figure = gameObject().getComponent<engine::SoldierFigure>()) figure->ragdoll = true;
  }
  // The impulse scales with the length of attackDir2. A non-finite force is dropped before it can
  // reach the physics.
  if (hitBody && std::isfinite(bodyForce)) hitBody->AddForce(attackDir2 * bodyForce, engine::ForceMode::Impulse);
  if (RemoveBody* remover = RemoveBodyComponent.get()) {
    remover->bodyStayTime = bodyStayTime;
    if (removeBody) remover->setEnabled(true);
  }
}

// With no template, or one that yields no object, the NPC simply disappears: it is still hidden
// and destroyed.
void CharacterDamage::replaceBody() {
  engine::GameObject* body =
      deadReplacement.empty()
          ? nullptr
          : world().instantiate(deadReplacement.name, transform().position(), transform().rotation());
  if (body) {
    dead = body;
    copyPose(gameObject(), *body);
    ignorePlayer(world(), *body);
    // A dead body that falls by itself (a dog) goes over the way the hit pushed it.
    if (auto* figure = body->getComponent<engine::DogFigure>()) {
      // A blast pushes away from its centre, a shot along its flight. The sign against the right
      // axis picks the side: right (1,0,0) and push (-2,0,1) give -2, so it falls left.
      const glm::vec3 push = explosionCheck ? transform().position() - attackerPos2 : attackDir2;
      figure->fallLeft = glm::dot(push, transform().right()) < 0;
    }
  }
  // Hidden at once, so the push below finds the dead body and not the living one it replaces.
  gameObject().setActive(false);
  if (body) {
    pushDeadBody(*body);
    if (auto* remover = body->getComponent<RemoveBody>()) {
      remover->bodyStayTime = bodyStayTime;
      remover->setEnabled(removeBody);
    }
  }
  // Comes last, as the steps above still read this component's fields.
  world().destroy(gameObject());
}

// First repeats the hit as a thick ray and pushes the rigid body it meets, which ends the push.
// Otherwise a blast pushes each part found, and a shot only the part named "Chest".
void CharacterDamage::pushDeadBody(engine::GameObject& body) {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return;
  if (attackDir2.x != 0) {
    const auto hit = physics->sphereCast(attackerPos2, 0.2f, attackDir2, 750, raymask);
    if (hit && hit->rigidbody) {
      hit->rigidbody->AddForce(attackDir2 * 10.0f, engine::ForceMode::Impulse);
      return;
    }
  }
  const glm::vec3 here = body.transform().position();
  for (engine::Rigidbody* b : body.getComponentsInChildren<engine::Rigidbody>()) {
    if (explosionCheck) {
      // Starting 2.5 below the blast gives the push an upward share: a body 3 to the side at equal
      // height gets d = (3, 2.5, 0).
      const glm::vec3 from = attackerPos2 + glm::vec3(0, -2.5f, 0);
      const glm::vec3 d = here - from;
      if (glm::length(d) > 1e-4f)
        b->AddForce(glm::normalize(d) * world().random().range(4.5f, 7.5f), engine::ForceMode::Impulse);
    } else if (b->gameObject().name() == "Chest") {
      const glm::vec3 d = b->transform().position() - attackerPos2;
      // Normalizing a vector of zero length would give NaN, hence the length test.
      if (glm::length(d) > 1e-4f) b->AddForce(glm::normalize(d) * 10.0f, engine::ForceMode::Impulse);
    }
  }
}

void CharacterDamage::reflect(engine::TypeBuilder<CharacterDamage>& t) {
  // These strings are what lookups by name go by, so a renamed member should keep its string.
  t.field("enemyType", &CharacterDamage::enemyType)
      .field("onDie", &CharacterDamage::onDie)
      .field("AIComponent", &CharacterDamage::AIComponent)
      .field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent)
      .field("hitPoints", &CharacterDamage::hitPoints)
      .field("initialHitPoints", &CharacterDamage::initialHitPoints)
      .field("bodies", &CharacterDamage::bodies)
      .field("ragdollActive", &CharacterDamage::ragdollActive)
      .field("deadReplacement", &CharacterDamage::deadReplacement)
      .field("dead", &CharacterDamage::dead)
      .field("dieSound", &CharacterDamage::dieSound)
      .field("hitSounds", &CharacterDamage::hitSounds)
      .field("removeBody", &CharacterDamage::removeBody)
      .field("bodyStayTime", &CharacterDamage::bodyStayTime)
      .field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance)
      .field("sloMoBackstab", &CharacterDamage::sloMoBackstab)
      .field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime)
      .field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime)
      .field("attackerPos2", &CharacterDamage::attackerPos2)
      .field("attackDir2", &CharacterDamage::attackDir2)
      .field("explosionCheck", &CharacterDamage::explosionCheck)
      .field("raymask", &CharacterDamage::raymask)
      .field("isFriendlyWolf", &CharacterDamage::isFriendlyWolf)
      .method("ApplyDamage", &CharacterDamage::ApplyDamage);
}
