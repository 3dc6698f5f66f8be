#include "player/DamageZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/FPSPlayer.h"

void DamageZone::onTriggerStay(engine::Collider& other) {
  engine::GameObject* who = &other.gameObject();
  if (engine::Rigidbody* body = other.attachedRigidbody()) who = &body->gameObject();
  if (!who->compareTag("Player")) return;
  FPSPlayer* player = who->getComponentInParent<FPSPlayer>();
  const double now = world().time().time();
  if (!player || now < nextDamage_) return;
  nextDamage_ = now + delay;
  player->ApplyDamage(damage, nullptr, false);
}
