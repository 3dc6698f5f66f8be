#pragma once
// What carries enemy fire to the player: the enemy bullet, which hurts him when the line it is
// fired along meets him and again when it flies into him, and the straight-flying bullet, which
// hurts him on contact and vanishes on any contact or at the end of its life. Neither hurts
// anything but the player.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Rigidbody;
}

class FPSPlayer;

class EnemyBullet : public engine::Component {
 public:
  int damageBullet = 10;
  /// Given to its rigid body along its forward when it is made without a velocity of its own
  /// (0: it keeps what it has).
  float launchSpeed = 0;
  /// It is removed this long after it is made, wherever it is (0: never).
  float lifeTime = 3;

  // Runtime.
  engine::Ref<engine::GameObject> myTransform;
  glm::vec3 spawnPosition{0};
  engine::Ref<engine::Rigidbody> rigidBody;
  /// Hits it dealt (both ways).
  int hitsDealt = 0;

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void SetDamageBullet(int val) { damageBullet = val; }
  static void reflect(engine::TypeBuilder<EnemyBullet>& t);

 private:
  void hurt(engine::GameObject& playerPart);
};

class bulletNormal : public engine::Component {
 public:
  float LifeTime = 2;
  float Damage = 5;
  float speed = 100;
  /// Kept for the firing code; neither steers the bullet.
  float homingTrackingSpeed = 3;
  engine::Ref<engine::GameObject> target;
  engine::Ref<FPSPlayer> fpsPlayer;

  void onCreate() override;
  void onUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void SetTarget(engine::Ref<engine::GameObject> Target) { target = Target; }
  static void reflect(engine::TypeBuilder<bulletNormal>& t);

 private:
  void move(float dt);
  /// A contact: the player is hurt, and the bullet is gone either way.
  void strike(engine::GameObject* other);
};
