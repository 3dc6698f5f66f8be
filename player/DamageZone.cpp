#include "player/DamageZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/FPSPlayer.h"

namespace {
// The player a collider belongs to, when it is the object tagged "Player".
FPSPlayer* playerOf(engine::Collider& other) {
  engine::GameObject* who = &other.gameObject();
  if (engine::Rigidbody* body = other.attachedRigidbody()) who = &body->gameObject();
  return who->compareTag("Player") ? who->getComponentInParent<FPSPlayer>() : nullptr;
}
}  // namespace

void DamageZone::onTriggerEnter(engine::Collider& other) {
  if (FPSPlayer* p = playerOf(other)) inside_ = p;
}

void DamageZone::onTriggerExit(engine::Collider& other) {
  if (FPSPlayer* p = playerOf(other); p && inside_.get() == p) inside_.reset();
}

void DamageZone::onFixedUpdate() {
  FPSPlayer* player = inside_.get();
  // A hidden player sends no exit; it is not burning meanwhile.
  if (!player || !player->gameObject().activeInHierarchy()) return;
  const double now = world().time().time();
  if (now < nextDamage_) return;
  nextDamage_ = now + delay;
  player->ApplyDamage(damage, nullptr, false);
}
