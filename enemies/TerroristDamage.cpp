// TerroristDamage.cpp: a terrorist taking a hit, its death, and the ragdoll that takes its place.
#include <cmath>

#include <glm/geometric.hpp>

#include "enemies/EnemyLocator.h"
#include "enemies/NamedCall.h"
#include "enemies/RemoveBody.h"
#include "enemies/TerroristController.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"

namespace {
constexpr float kImpactCastRadius = 0.2f;
constexpr float kImpactCastLength = 750;
constexpr float kHitBodyPush = 50;
constexpr float kBlastLow = 2.5f;

// A vector counts only if all three parts are finite; damageHit swaps one that fails for a default
// before the ragdoll's cast and pushes use it.
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The ragdoll's skin component, which this code knows only by its registered name.
engine::Component* componentNamed(engine::GameObject& o, std::string_view typeName) {
  // A name the registry does not hold has no type to search the object with, so the answer is
  // nullptr and the caller leaves out the dressing.
  const engine::TypeInfo* type = o.world().registry().find(typeName);
  return type ? o.getComponent(*type) : nullptr;
}
}  // namespace

// Takes the damage off Health and, the first time that leaves 0 or less, keeps the hit for the
// ragdoll's push and runs the death. From 100, a hit of 40 leaves 60 and returns; a further 70
// leaves -10 and kills.
void TerroristController::damageHit(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                    engine::Ref<engine::GameObject> /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                    bool isHeadShot) {
  // A NaN would stay in Health for good, and as NaN > 0 is false it would also pass for a death.
  if (!std::isfinite(damage)) {
    engine::logWarning("TerroristController on \"" + gameObject().name() + "\": a hit of no number ignored");
    return;
  }
  GetAlert = false;
  trigger("HitTrg");
  playRandom(HitSound);
  Health -= damage;
  if (EnemyLocator* bar = HealthLocator.get()) bar->updateBarValue(totalhealth > 0 ? Health / totalhealth : 0);
  // Comes before the death check, so a killing hit still alerts the others.
  if (canAlertOther)
    for (TerroristController* other : world().findObjectsOfType<TerroristController>()) other->getAlert();
  // The body lasts until the end of the frame, so more hits can land on it; `dead` keeps them from
  // counting the kill twice or making a second ragdoll.
  if (Health > 0 || dead) return;

  Health = 0;
  if (EnemyLocator* bar = HealthLocator.get()) bar->DestroyHealthBar();
  // A zero direction makes RagdollInstantiate skip its cast and push all the bodies instead. The
  // fallback position, the terrorist's own, turns that push straight up.
  attackDir2 = finite(attackDir) ? attackDir : glm::vec3(0);
  attackerPos2 = finite(attackerPos) ? attackerPos : transform().position();
  dead = true;
  // The controller held by GameController is asked only when LevelController has no instance, so
  // one death is reported at most once.
  if (LevelController* level = LevelController::instance.get()) level->EnemyKilled(&gameObject());
  else if (GameController* gc = GameController::instance.get(); gc && gc->level) gc->level->EnemyKilled(&gameObject());
  if (isHeadShot)
    if (GameController* gc = GameController::instance.get()) gc->AddHeadShot();
  Dead();
}

void TerroristController::Dead() {
  defaultAnim();
  // The body goes at the end of this frame, and its own sources with it: the cry is left in the
  // world where it fell.
  if (!DeadSound.empty())
    if (auto* audio = world().service<engine::AudioLayer>()) {
      const auto pick = static_cast<std::size_t>(world().random().range(0, static_cast<int>(DeadSound.size())));
      audio->playClipAtPoint(DeadSound[pick], transform().position());
    }
  // Also matters when no ragdoll can be made: RagdollInstantiate then returns without destroying
  // the body, and its routines would go on steering a dead terrorist.
  stopAllRoutines();
  cancelInvoke();
  RagdollInstantiate();
}

// Spawns the ragdoll, dresses it, poses it, pushes it and then destroys this object. Skin and pose
// are read from the living body, so the destroy comes last, and the pose comes before the push so
// that the fall starts from it.
void TerroristController::RagdollInstantiate() {
  if (deadReplacement.empty()) return;
  engine::GameObject* ragdoll =
      world().instantiate(deadReplacement.name, transform().position(), transform().rotation());
  if (!ragdoll) {
    engine::logError("TerroristController on \"" + gameObject().name() + "\": deadReplacement \"" +
                     deadReplacement.name + "\" is not a template; the body stays");
    return;
  }
  deadRagdoll = ragdoll;
  RemoveBodyComponent = ragdoll->getComponent<RemoveBody>();
  if (const engine::Component* renderer = CurrentMat.get())
    if (engine::Component* dresser = componentNamed(*ragdoll, "terroristMaterial")) {
      // The skin crosses by reflection: the field is found by name, written as JSON and passed as
      // the one argument of MaterialChange. If any of that fails, the ragdoll keeps its own look
      // and the death goes on.
      const engine::FieldInfo* skin = renderer->type() ? renderer->type()->findField("skin") : nullptr;
      engine::WriteContext wctx = world().writeContext();
      if (!skin || !callOperation(*dresser, "MaterialChange", engine::Json::array({skin->write(renderer, wctx)})))
        engine::logWarning("TerroristController on \"" + gameObject().name() + "\": CurrentMat gives the ragdoll no skin");
    }
  CopyTransformsRecurse(gameObject(), *ragdoll);

  const std::vector<engine::Rigidbody*> bodies = ragdoll->getComponentsInChildren<engine::Rigidbody>();
  bool pushedOne = false;
  if (auto* physics = world().service<engine::PhysicsLayer>(); physics && attackDir2.x != 0 && raymask != 0)
    if (const auto hit = physics->sphereCast(attackerPos2, kImpactCastRadius, glm::normalize(attackDir2),
                                             kImpactCastLength, raymask, engine::TriggerInteraction::Ignore))
      if (engine::Rigidbody* body = hit->rigidbody) {
        // The direction is normalized for the cast but not here, so its length scales the push:
        // length 1 gives an impulse of 50, length 2 gives 100.
        body->AddForce(attackDir2 * kHitBodyPush, engine::ForceMode::Impulse);
        pushedOne = true;
      }
  if (!pushedOne) {
    // Starting 2.5 below the attacker gives the push a lift: from 10 away at equal height, `away`
    // is 10 across and 2.5 up, about 14 degrees.
    const glm::vec3 from = attackerPos2 + glm::vec3(0, -kBlastLow, 0);
    const glm::vec3 away = transform().position() - from;
    // Normalizing a vector of no length would hand NaN forces to the bodies.
    if (glm::length(away) > 1e-4f) {
      const glm::vec3 dir = glm::normalize(away);
      for (engine::Rigidbody* body : bodies)
        body->AddForce(dir * world().random().range(5.f, 10.f), engine::ForceMode::Impulse);
    }
  }
  if (RemoveBody* remover = RemoveBodyComponent.get()) remover->setEnabled(true);
  world().destroy(gameObject());
}

// Parents are placed before their children, because moving a parent carries its children along and
// would undo a pose already set.
void TerroristController::CopyTransformsRecurse(engine::GameObject& src, engine::GameObject& dst) {
  dst.transform().setPosition(src.transform().position());
  dst.transform().setRotation(src.transform().rotation());
  // Only switches parts on; a part inactive in src leaves its counterpart as the template had it.
  if (src.activeSelf()) dst.setActive(true);
  for (engine::GameObject* d : dst.children()) {
    // The first child of that name wins. A ragdoll part with no namesake gets no pose of its own,
    // and nothing below it is visited.
    for (engine::GameObject* s : src.children())
      if (s->name() == d->name()) {
        CopyTransformsRecurse(*s, *d);
        break;
      }
  }
}
