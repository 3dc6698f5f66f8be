#pragma once
// The enemy tank: it drives its way-points (or stands), and once the player is within its attack
// range it halts, swings its turret onto him and fires a cannon shell 1 s later, then every 3 or
// 4 s for as long as he stays in range. Its hit points and its wreck are its ExplosiveObject's.
#include "enemies/AIBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
}

class TankAIController : public engine::Component {
 public:
  AIBehaviour myBehaviour = AIBehaviour::standWatch;
  /// Its children are the patrol points, in order.
  engine::Ref<engine::GameObject> wayPoints;
  float attackRange = 30;
  /// The turret that swings toward the player.
  engine::Ref<engine::GameObject> gunNosel;
  /// The cannon shell (a template with a rigid body).
  engine::AssetRef projectile;
  /// Shells appear here and leave along its forward.
  engine::Ref<engine::GameObject> MuzzlePoint;
  int bulletVelocity = 250;
  /// Shell damage of every tank; the difficulty row sets it.
  static int bulletDamage;

  /// Heard and seen at each shot (either may be missing).
  engine::Ref<engine::AudioSource> cannonSound;
  engine::Ref<engine::GameObject> muzzleFlash;

  // Kept for the scenes that set them; the cannon's timing is its own.
  float aimingSpeed = 1, shootForce = 0, shootDelay = 0, shootSpread = 0, shootRate = 0;

  // Runtime.
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> targetPosition;
  int currentWPIndex = 0;
  bool isAssigned = true;
  bool isAlerted = false;
  bool isFired = false;
  bool isShooting = false;
  /// Shells fired so far.
  int shotsFired = 0;

  void onStart() override;
  void onUpdate() override;
  AIBehaviour GetMyBehaviour() const { return myBehaviour; }
  void SetMyBehaviour(AIBehaviour behaviour) { myBehaviour = behaviour; }
  static void reflect(engine::TypeBuilder<TankAIController>& t);

 private:
  void patrol();
  void takeNextPoint();
  void aim(float dt);
  void stopFiring();
  engine::Routine fireRoutine(int firstWait);
  engine::Routine allowNextPoint();
  void fireShell();
  void setAgentEnabled(bool enabled);

  engine::RoutineHandle firing_;
  bool wasAlerted_ = false;
  engine::Ref<engine::GameObject> headingFor_;
};
