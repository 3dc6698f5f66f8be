#pragma once
// Something that blows up once its hit points are gone: a thrown grenade, an explosive prop, the
// enemy tank. The blast comes damageDelay after detonation and hurts what it reaches in the open,
// less the farther away; afterwards a one-off explosive removes itself and a pooled one returns
// to its pool, re-armed.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ExplosiveObject : public engine::Component {
 public:
  /// Damage it absorbs before it detonates.
  float hitPoints = 100;
  /// hitPoints at start, restored when a pooled explosive is reused.
  float initialHitPoints = 100;
  /// Damage at the centre, falling to nothing at `radius`.
  float explosionDamage = 200;
  /// Seconds from detonation to the blast.
  float damageDelay = 0.2f;
  /// Damage for the target being handled.
  float explosionDamageAmt = 0;
  /// Push, times the target body's mass.
  float blastForce = 15;
  float radius = 7;
  /// What the blast can reach.
  std::uint32_t blastMask = 0xffffffffu & ~(1u << 2);
  bool detonated = false, audioPlayed = false;
  /// 0: a one-off object, removed after use; otherwise the pool it goes back to.
  int objectPoolIndex = 0;
  /// The explosion sound.
  engine::Ref<engine::AudioSource> aSource;
  /// The target being handled.
  engine::Ref<engine::Collider> hitCollider;
  engine::Ref<engine::Rigidbody> hitRigidbody;
  /// Wreck left where the tank was.
  engine::AssetRef destroyTank;
  /// The tank body this explosive belongs to.
  engine::Ref<engine::GameObject> tankTransform;
  /// Its detonation counts as a kill.
  bool isTank = false;
  /// What is shown until it blows up; empty: nothing to hide.
  engine::Ref<engine::GameObject> meshObject;

  void onStart() override;

  /// Weapon hits, other blasts and a grenade's fuse. A detonated explosive only loses hit points.
  void ApplyDamage(float damage);
  engine::Routine Detonate();
  engine::Routine DetectDestroyed();
  /// Re-arms a pooled explosive: not detonated, full hit points, shown.
  void ResetExplosiveObject();

  static void reflect(engine::TypeBuilder<ExplosiveObject>& t);

 private:
  void destroyTheTank();
  void setShown(bool shown);
};
