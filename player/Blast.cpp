/*
 * Works out one explosion in two stages: damage is first gathered per victim, then dealt, so
 * overlapping parts are weighed before anyone is hurt. reachable picks the colliders with a free
 * line to the centre, add files each one under its victim and its physics body, and deliver reads
 * what add filed. Nothing empties those lists, so an object stands for a single explosion and
 * deliver comes once, after the last add.
 */
#include "player/Blast.h"

#include <algorithm>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/GameLayers.h"
#include "enemies/LocationDamage.h"
#include "enemies/NamedCall.h"
#include "enemies/SimpleEnemy.h"
#include "enemies/TerroristController.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/ExplosionEffect.h"
#include "player/ExplosiveObject.h"
#include "player/FPSPlayer.h"
#include "player/MineExplosion.h"

// World and source are held by reference, so both must outlive the Blast.
Blast::Blast(engine::World& world, engine::GameObject& source, glm::vec3 center)
    : world_(world), source_(source), center_(center) {}

std::vector<engine::Collider*> Blast::reachable(float reach, std::uint32_t mask, float rayLength) const {
  std::vector<engine::Collider*> out;
  auto* physics = world_.service<engine::PhysicsLayer>();
  if (!physics) return out;
  auto own = [this](const engine::GameObject& o) { return &o == &source_ || o.isDescendantOf(source_); };
  for (engine::Collider* c : physics->overlapSphere(center_, reach, mask, engine::TriggerInteraction::Ignore)) {
    if (own(c->gameObject())) continue;
    // The ray aims at the object's own position, not the nearest point of its surface. It uses the
    // default query mask rather than `mask`, so things outside `mask` can still give cover.
    const glm::vec3 to = c->transform().position() - center_;
    const float d = glm::length(to);
    // Under 0.0001 there is no usable direction to divide out, so the collider counts as reached
    // without a ray.
    bool clear = d < 1e-4f;
    if (!clear)
      for (const engine::Hit& hit :
           physics->raycastAll(center_, to / d, rayLength, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
        if (!hit.collider || own(hit.collider->gameObject())) continue;
        // The first foreign hit settles it, which relies on hits coming nearest first. With none
        // inside rayLength, clear stays false.
        clear = hit.collider == c;
        break;
      }
    if (clear) out.push_back(c);
  }
  return out;
}

void Blast::add(engine::Collider& collider, float damage) {
  engine::GameObject& o = collider.gameObject();
  engine::Component* receiver = nullptr;
  engine::Component* part = nullptr;
  // The layer decides who may be hurt. On other layers there is no receiver, yet the body below is
  // still filed for the push.
  switch (o.layer()) {
    case layers::kProps:
      if (auto* e = o.getComponentInParent<ExplosiveObject>()) receiver = e;
      else if (auto* m = o.getComponentInParent<MineExplosion>()) receiver = m;
      break;
    case layers::kPlayer:
      receiver = o.getComponentInParent<FPSPlayer>();
      break;
    case layers::kCharacters:
      if (auto* l = o.getComponent<LocationDamage>()) {
        // The part is remembered even when the AI gives no receiver and the parents are searched
        // instead.
        part = l;
        if (AI* ai = l->AIComponent.get()) receiver = ai->gameObject().getComponent<CharacterDamage>();
      }
      if (!receiver) receiver = o.getComponentInParent<CharacterDamage>();
      if (!receiver) receiver = o.getComponentInParent<SimpleEnemy>();
      // A terrorist takes one share however many of its parts the blast reaches.
      if (!receiver) receiver = o.getComponentInParent<TerroristController>();
      break;
    default:
      break;
  }
  if (receiver) {
    auto [it, fresh] = shares_.try_emplace(receiver);
    // shares_ is sorted by address, which can differ from run to run; order_ keeps delivery in the
    // order of the add calls.
    if (fresh) order_.emplace_back(receiver);
    // Shares of 40, 90 and 60 leave 90, with the part that took it; on a tie the earlier part
    // stays.
    if (fresh || damage > it->second.damage) it->second = Share{receiver, part, damage};
  }
  if (engine::Rigidbody* body = collider.attachedRigidbody())
    if (std::none_of(bodies_.begin(), bodies_.end(), [body](const auto& b) { return b.get() == body; }))
      bodies_.emplace_back(body);
}

void Blast::deliver(bool withAttacker, float force, float radius) {
  engine::Ref<engine::GameObject> attacker = withAttacker ? &source_ : nullptr;
  for (const auto& ref : order_) {
    engine::Component* receiver = ref.get();
    // Damage dealt earlier in this loop may have removed a later receiver, so each reference is
    // checked just before use.
    if (!receiver) continue;
    const Share& s = shares_[receiver];
    if (auto* e = dynamic_cast<ExplosiveObject*>(receiver)) {
      e->ApplyDamage(s.damage);
    } else if (auto* m = dynamic_cast<MineExplosion*>(receiver)) {
      m->ApplyDamage(s.damage);
    } else if (auto* p = dynamic_cast<FPSPlayer*>(receiver)) {
      p->ApplyDamage(s.damage, nullptr, false);
    } else if (auto* c = dynamic_cast<CharacterDamage*>(receiver)) {
      // Damage goes through the body part when one was filed, otherwise straight to the character.
      if (auto* l = dynamic_cast<LocationDamage*>(s.part.get()))
        l->ApplyDamage(s.damage, glm::vec3(0), center_, attacker, false, true);
      else
        c->ApplyDamage(s.damage, glm::vec3(0), center_, attacker, false, true, nullptr, 0);
    } else if (auto* e = dynamic_cast<SimpleEnemy*>(receiver)) {
      e->hitByGrenade(s.damage, center_);
    } else if (auto* t = dynamic_cast<TerroristController*>(receiver)) {
      if (!t->dead) t->damageHit(s.damage, glm::vec3(0), center_, attacker, false, true, false);
    }
  }
  // After the damage: the soldiers it killed have gone limp and fly with the rest.
  for (const auto& ref : bodies_)
    if (engine::Rigidbody* b = ref.get(); b && !b->isKinematic)
      b->AddExplosionForce(force * b->mass, center_, radius, 3, engine::ForceMode::Impulse);
}

void Blast::showEffect(engine::World& world, glm::vec3 position) { ExplosionEffect::showAt(world, position); }
