// WeaponBehavior: what one ray or sweep hit does: the push on a physics body, damage by layer to
// soldiers, terrorists, simple enemies, props and explosives, the hit marker, and the impact effects.
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "enemies/CharacterDamage.h"
#include "enemies/LocationDamage.h"
#include "enemies/SimpleEnemy.h"
#include "enemies/TerroristController.h"
#include "gameplay/GameController.h"
#include "player/FPSPlayer.h"
#include "player/PartLink.h"
#include "player/WeaponBehavior.h"
#include "player/WeaponEffects.h"

namespace {
constexpr int kPropsLayer = 0;
constexpr int kBreakableLayer = 1;
constexpr int kCharactersLayer = 13;
// Impact effects drawn per shot on flesh: a shotgun blast into a soldier shows a few, not nine.
constexpr int kMaxFleshImpacts = 3;
// The flesh impact is pulled toward the shooter so it shows in front of the body.
constexpr float kFleshImpactPullBack = 0.2f;
}  // namespace

float WeaponBehavior::impactVolume() const {
  if (meleeStrike()) return 1;
  if (projectileCount > 1) return 0.2f;
  return semiAuto ? 1 : 0.8f;
}

namespace {

// The surface a hit shows. Every part of a character bleeds whatever its own tag (a head is
// tagged for head shots, and kinds still to come tag their parts as they like).
std::string surfaceOf(const engine::GameObject& target, const std::string& tag) {
  return target.layer() == kCharactersLayer ? std::string("Flesh") : tag;
}

// Whether the enemy a collider belongs to still stands (false for props and the dead).
bool livingEnemy(const engine::GameObject& part) {
  if (const auto* enemy = part.getComponentInParent<SimpleEnemy>()) return !enemy->isDead;
  if (const auto* body = part.getComponentInParent<CharacterDamage>()) return body->hitPoints > 0;
  if (const auto* terrorist = part.getComponentInParent<TerroristController>()) return !terrorist->dead;
  return false;
}

}  // namespace

void WeaponBehavior::dispatchDamage(engine::GameObject& target, glm::vec3 direction, engine::Rigidbody* body) {
  engine::World& w = world();
  engine::WriteContext wctx = w.writeContext();
  const engine::Json amount = damageAmt;
  const engine::Json dir = engine::Codec<glm::vec3>::write(direction, wctx);
  const engine::Json origin = engine::Codec<glm::vec3>::write(aimOrigin_, wctx);
  const engine::Json attacker = engine::Codec<engine::Ref<engine::GameObject>>::write(&gameObject(), wctx);
  const engine::Json hitBody = engine::Codec<engine::Ref<engine::Rigidbody>>::write(body, wctx);
  bool damaged = false;
  const bool wasAlive = livingEnemy(target);

  switch (target.layer()) {
    case kCharactersLayer: {
      // The soldier's root takes the hit with the body that was struck; a body part scales it
      // for its place (a head) and passes it on.
      damaged |= callPart(target, "CharacterDamage", "ApplyDamage",
                          engine::Json::array({amount, dir, origin, attacker, true, false, hitBody, force}),
                          "AIComponent");
      damaged |= callPart(target, "LocationDamage", "ApplyDamage",
                          engine::Json::array({amount, dir, origin, attacker, true, false}), "AIComponent");
      damaged |= callPart(target, "TerroristDamageRelay", "ApplyDamage",
                          engine::Json::array({amount, dir, origin, attacker, true, false, target.compareTag("EnemyHead")}));
      // A fallen ragdoll's parts still stop bullets, but a corpse is no head shot and no hit.
      if (const SimpleEnemy* enemy = target.getComponentInParent<SimpleEnemy>(); enemy && !enemy->isDead)
        if (GameController* gc = GameController::instance.get()) {
          gc->hitEnemy(static_cast<int>(damageAmt), &target, direction);
          damaged = true;
        }
      break;
    }
    case kBreakableLayer:
    case kPropsLayer:
      // Breakables, explosives, mines and fruit all take a plain amount.
      damaged = w.sendMessage(target, "ApplyDamage", engine::Json::array({amount})) > 0;
      break;
    default:
      break;
  }
  if (damaged && wasAlive) shotStruckEnemy_ = true;
  if (damaged) {
    const LocationDamage* part = target.getComponent<LocationDamage>();
    const bool head = target.compareTag("EnemyHead") || (part && part->isHeadShot);
    body_.set("hitMarkerKind", (head ? FPSPlayer::kHitHead : 0) | (wasAlive && !livingEnemy(target) ? FPSPlayer::kHitKill : 0));
    body_.call("UpdateHitTime");
  }
}

void WeaponBehavior::HitObject(const engine::Hit& hit, glm::vec3 directionArg, bool isSecondCast) {
  engine::GameObject* target = hit.gameObject();
  if (!target) return;
  engine::Ref<engine::GameObject> targetRef(target);
  const std::string surface = surfaceOf(*target, hit.tag);
  engine::Rigidbody* body = hit.rigidbody;
  if (body && body->useGravity && !body->isKinematic) {
    const float step = world().time().fixedDeltaTime();
    body->AddForceAtPosition(directionArg * (static_cast<float>(force) / (step * 100)), hit.point, engine::ForceMode::Force);
  }
  damageAmt = offhandMeleeAttack && meleeActive && !isMeleeWeapon() ? offhandMeleeDamage : static_cast<float>(damage);
  dispatchDamage(*target, directionArg, body);

  if (isSecondCast) return;
  // The damage may have destroyed or hidden what was hit; the effects only need the point.
  glm::vec3 point = hit.point;
  if (surface == "Flesh") {
    if (++hitCount > kMaxFleshImpacts) return;
    glm::vec3 back = aimOrigin_ - point;
    if (const float len = glm::length(back); len > 1e-6f) point += back / len * kFleshImpactPullBack;
  }
  if (WeaponEffects* fx = effects_.get())
    fx->ImpactEffects(surface, point, hit.normal, impactVolume(), meleeStrike(), targetRef);
}
