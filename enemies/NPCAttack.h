#pragma once
// A soldier NPC's gun: bursts with random extra shots, spread beyond close range, damage between
// `damage` and twice it, dealt to whatever the shot line meets first.
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "gameplay/Globals.h"

namespace engine {
class Rigidbody;
}
class AI;

class NPCAttack : public engine::Component {
 public:
  EnemyType enemyType = EnemyType::Soldier;
  float range = 100;
  /// Largest aim error on each axis, beyond close range.
  float inaccuracy = 0.5f;
  /// Seconds between two shots.
  float fireRate = 0.097f;
  int burstShots = 0;
  /// Up to this many shots more, drawn for each burst.
  int randomShots = 0;
  /// Push given to a rigid body that is hit.
  float force = 20;
  float damage = 10;
  bool isMeleeAttack = false;
  engine::AssetRef firesnd;
  /// Lowest pitch of the shot sound (the highest is 1).
  float fireFxRandPitch = 0.86f;
  /// Shown for a moment after each shot.
  engine::Ref<engine::GameObject> muzzleFlash;
  /// Where tracers start; empty: the NPC's eyes.
  engine::Ref<engine::GameObject> muzzlePoint;
  /// The gun's sound; empty: the first audio source of this object.
  engine::Ref<engine::AudioSource> gunFx;

  // Runtime.
  float damageAmt = 0;
  bool doneShooting = true;
  int shotsFired = 0;
  int randShotsAmt = 0;
  bool shooting = false;
  bool reloading = false;
  /// Start of the current burst.
  double shootStartTime = -16;
  /// The aim point of the last shot.
  glm::vec3 targetPos{0};
  /// The line of the last shot, for its tracer.
  glm::vec3 tracerStart{0}, tracerEnd{0};
  double lastShotTime = -16;
  engine::Ref<AI> AIComponent;

  void onCreate() override;
  void onUpdate() override;

  /// Starts a burst (nothing while reloading or within fireRate of the last shot).
  void Fire();

  static void reflect(engine::TypeBuilder<NPCAttack>& t);

 private:
  void fireOneShot();
  bool targetStillThere() const;
  void hitObject(engine::GameObject& object, const glm::vec3& point, const glm::vec3& direction,
                 const glm::vec3& origin, engine::Rigidbody* body, const std::string& surface);
};
