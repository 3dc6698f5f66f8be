#pragma once
// A buried mine. It sits on the mine body and on its trigger sphere (isRadiusCollider); the
// sphere's copy hands what steps in to the mine's. Something solid stepping into the sphere, or
// any damage, sets it off once: a beep when stepped on, then a blast of full damage (no fall-off)
// at everything in the open within 1.5 × its radius.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Collider;
}

class MineExplosion : public engine::Component {
 public:
  float explosionDamage = 200;
  float damageDelay = 0.2f;
  float blastForce = 15;
  engine::AssetRef explosionFX;
  engine::AssetRef beepFx;
  /// Taken at start from the trigger sphere.
  float radius = 2;
  /// This copy sits on the trigger sphere and hands its triggers to the mine.
  bool isRadiusCollider = false;
  std::uint32_t blastMask = 0xffffffffu & ~(1u << 2);
  /// What the mine settles onto at start.
  std::uint32_t initPosMask = 1u << 0;
  bool triggered = false, detonated = false, audioPlayed = false;
  /// What is shown until it blows up; empty: nothing to hide.
  engine::Ref<engine::GameObject> meshObject;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  /// Any amount sets it off (without the beep).
  void ApplyDamage(float damage);
  engine::Routine Detonate();

  static void reflect(engine::TypeBuilder<MineExplosion>& t);

 private:
  MineExplosion* mine();
  engine::Collider* sphere() const;
  void setOff(bool steppedOn);
};
