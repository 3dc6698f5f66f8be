#pragma once
// The tank's shell: it blows up on the first thing it touches, or when its life runs out, showing
// the explosion and hurting the player for the tanks' shell damage for each of his colliders
// inside the blast.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Rigidbody;
}

class CannonBullet : public engine::Component {
 public:
  static constexpr float kBlastRadius = 5;

  /// Shown where it blows up (empty: the game's explosion).
  engine::AssetRef explosionPrefab;
  int lifeTimeOfTheBullet = 5;

  // Runtime.
  float lifeTime = 0;
  engine::Ref<engine::Rigidbody> rigid;
  bool exploded = false;
  /// Hits dealt to the player by its blast.
  int hitsDealt = 0;

  void onCreate() override;
  void onUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void Explode();
  static void reflect(engine::TypeBuilder<CannonBullet>& t);
};
