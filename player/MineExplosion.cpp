/*
 * Sets a mine on the ground, waits for a step or for damage, and then explodes once. Both causes
 * go through setOff(), which starts the Detonate() routine. The same class also serves on a radius
 * object below the mine, where mine() passes events up to the real one. The detonated flag is what
 * keeps the causes from overlapping.
 */
#include "player/MineExplosion.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "enemies/GameLayers.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/Blast.h"

namespace {
constexpr float kSettleRay = 2;
constexpr float kReachFactor = 1.5f;
}  // namespace

// The search starts at the parent, so a radius object does not find itself; the result is null if
// no mine is above it.
MineExplosion* MineExplosion::mine() {
  if (!isRadiusCollider) return this;
  engine::GameObject* parent = gameObject().parent();
  return parent ? parent->getComponentInParent<MineExplosion>() : nullptr;
}

// Inactive children are searched too, and the first sphere that is a trigger is taken.
engine::Collider* MineExplosion::sphere() const {
  for (auto* s : gameObject().getComponentsInChildren<engine::SphereCollider>({.includeInactive = true}))
    if (s->isTrigger) return s;
  return nullptr;
}

void MineExplosion::onStart() {
  if (isRadiusCollider) return;
  if (auto* s = dynamic_cast<engine::SphereCollider*>(sphere())) {
    // The largest axis counts, with mirrored scales made positive: a radius of 2 at scale (1, 1,
    // 1.5) becomes 3 and replaces the configured value.
    const glm::vec3 scale = glm::abs(s->transform().lossyScale());
    radius = s->radius * std::max({scale.x, scale.y, scale.z});
  }
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return;
  // With no ground within 2 units below, the mine stays where it was placed.
  const auto ground = physics->raycast(transform().position(), {0, -1, 0}, kSettleRay, initPosMask,
                                       engine::TriggerInteraction::Ignore);
  if (!ground) return;
  transform().setPosition(ground->point);
  const glm::vec3 up = glm::normalize(ground->normal);
  // Level ground needs no tilt. Otherwise the tilt is applied on top of the placed rotation, which
  // keeps the mine's heading.
  if (glm::length(glm::cross(glm::vec3(0, 1, 0), up)) > 1e-4f)
    transform().setRotation(glm::rotation(glm::vec3(0, 1, 0), up) * transform().rotation());
}

void MineExplosion::onTriggerEnter(engine::Collider& other) {
  if (other.isTrigger) return;
  const int layer = other.gameObject().layer();
  // Other objects need a rigidbody to set it off, so plain static colliders do not.
  if (layer != layers::kPlayer && layer != layers::kCharacters && !other.attachedRigidbody()) return;
  if (MineExplosion* m = mine()) m->setOff(true);
}

void MineExplosion::ApplyDamage(float /*damage*/) {
  if (MineExplosion* m = mine()) m->setOff(false);
}

// The flag is set before the routine starts, so further steps or damage during the delay return
// early.
void MineExplosion::setOff(bool steppedOn) {
  if (detonated) return;
  triggered = steppedOn;
  detonated = true;
  if (engine::Collider* s = sphere()) s->setEnabled(false);
  startRoutine(Detonate());
}

// After a step, the beep and the delay come before the explosion, and damage follows at once. When
// set off by damage, the explosion shows immediately and the delay comes before its own damage, so
// neighbouring mines go off one after another.
engine::Routine MineExplosion::Detonate() {
  auto* audio = world().service<engine::AudioLayer>();
  const glm::vec3 center = transform().position();
  if (triggered) {
    if (audio && !beepFx.empty()) audio->playClipAtPoint(beepFx, center, 1);
    co_await engine::wait(damageDelay);
  }
  Blast::showEffect(world(), center);
  if (engine::GameObject* mesh = meshObject.get(); mesh && mesh != &gameObject()) mesh->setActive(false);
  if (audio && !explosionFX.empty()) {
    // At half speed the random range becomes 0.375 to 0.5; the floor keeps the factor above zero
    // when time is stopped.
    const float scale = std::max(world().time().timeScale(), 0.05f);
    audio->system().playClipAtPoint(audio->clip(explosionFX), center, 1, 1, world().random().range(0.75f, 1.0f) * scale,
                                    1, 500);
  }
  audioPlayed = true;
  if (!triggered) co_await engine::wait(damageDelay);

  Blast blast(world(), gameObject(), center);
  // A radius of 3 gives a reach of 4.5 and a third argument of 9.
  for (engine::Collider* c : blast.reachable(radius * kReachFactor, blastMask, radius * kReachFactor * 2))
    blast.add(*c, explosionDamage);
  blast.deliver(false, blastForce, radius * kReachFactor);
  // Comes last, as the blast above still uses this object.
  world().destroy(gameObject());
}

void MineExplosion::reflect(engine::TypeBuilder<MineExplosion>& t) {
  t.field("explosionDamage", &MineExplosion::explosionDamage)
      .field("damageDelay", &MineExplosion::damageDelay)
      .field("blastForce", &MineExplosion::blastForce)
      .field("explosionFX", &MineExplosion::explosionFX)
      .field("beepFx", &MineExplosion::beepFx)
      .field("radius", &MineExplosion::radius)
      .field("isRadiusCollider", &MineExplosion::isRadiusCollider)
      .field("blastMask", &MineExplosion::blastMask)
      .field("initPosMask", &MineExplosion::initPosMask)
      .field("triggered", &MineExplosion::triggered)
      .field("detonated", &MineExplosion::detonated)
      .field("audioPlayed", &MineExplosion::audioPlayed)
      .field("meshObject", &MineExplosion::meshObject)
      .method("ApplyDamage", &MineExplosion::ApplyDamage);
}
