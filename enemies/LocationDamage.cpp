/*
 * Routes a hit on one body part to the CharacterDamage that sits beside the NPC's AI, and rewards
 * the player for a close shot that leaves the NPC without hit points. ApplyDamage reads hitPoints
 * both before and after passing the hit on, so the order of its steps matters. headShotState
 * limits the reward to once per part.
 */
#include "enemies/LocationDamage.h"

#include "enemies/AI.h"
#include "enemies/Chance.h"
#include "enemies/CharacterDamage.h"
#include "enemies/PlayerLink.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameController.h"
#include "player/FPSPlayer.h"

namespace {
constexpr float kHeadShotSoundRange = 15;
}

// Fills only the references that are still empty, so ones set beforehand are kept.
void LocationDamage::onCreate() {
  myTransform = &gameObject();
  if (!thisRigidBody) thisRigidBody = gameObject().getComponent<engine::Rigidbody>();
  if (!AIComponent) AIComponent = gameObject().getComponentInParent<AI>({.includeInactive = true});
}

void LocationDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                 engine::Ref<engine::GameObject> attacker, bool isPlayer, bool isExplosion) {
  AI* ai = AIComponent.get();
  CharacterDamage* character = ai ? ai->gameObject().getComponent<CharacterDamage>() : nullptr;
  if (!character) {
    engine::logError(
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
        "please set reference in inspector.");
    return;
  }
  // Hits from anyone but the player skip damageMultiplier: 10 damage from an NPC stays 10 on a
  // head as on a hand.
  if (!isPlayer) {
    character->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody, damageForce);
    return;
  }
  // A head shot is a shot that hurts: the corpse of a ragdoll and a friendly soldier, whom the
  // player's bullets do not harm, count none.
  if (isHeadShot && character->hitPoints > 0 && !character->isFriendlyWolf)
    if (GameController* gc = GameController::instance.get()) gc->AddHeadShot();
  // With a multiplier of 2.5, 20 damage arrives as 50. The head shot count above must read
  // hitPoints before this call, the test below after it.
  character->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion, thisRigidBody,
                         damageForce);
  // A part without a headShot sound starts no slow motion either, since both come after this
  // return.
  if (headShot.empty() || headShotState || character->hitPoints > 0 || isExplosion) return;
  const glm::vec3 here = transform().position();
  // A shot from exactly 15 already counts as too far, and leaving here does not use up the reward.
  if (glm::distance(here, attackerPos) >= kHeadShotSoundRange) return;
  if (auto* audio = world().service<engine::AudioLayer>())
    audio->system().playClipAtPoint(audio->clip(headShot), here, 0.6f, 0.0f, 1.0f, 1.0f, 500.0f);
  if (FPSPlayer* player = player_link::find(world()); player && chance(world().random(), sloMoKillChance))
    player_link::startBulletTime(*player, sloMoTime);
  // Set even if the audio layer or the player was not found or the slow motion draw failed, so
  // there is no second try.
  headShotState = true;
}

void LocationDamage::reflect(engine::TypeBuilder<LocationDamage>& t) {
  t.field("AIComponent", &LocationDamage::AIComponent)
      .field("damageMultiplier", &LocationDamage::damageMultiplier)
      .field("damageForce", &LocationDamage::damageForce)
      .field("headShot", &LocationDamage::headShot)
      .field("headShotState", &LocationDamage::headShotState)
      .field("sloMoKillChance", &LocationDamage::sloMoKillChance)
      .field("sloMoTime", &LocationDamage::sloMoTime)
      .field("myTransform", &LocationDamage::myTransform)
      .field("thisRigidBody", &LocationDamage::thisRigidBody)
      .field("isHeadShot", &LocationDamage::isHeadShot)
      .method("ApplyDamage", &LocationDamage::ApplyDamage);
}
