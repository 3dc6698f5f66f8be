#include "enemies/EnemyTypes.h"

#include "enemies/AIBehaviour.h"
#include "enemies/CannonBullet.h"
#include "enemies/CharacterDamage.h"
#include "enemies/CharacterJoint.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyControllerParts.h"
#include "enemies/EnemyGunMuzzelController.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyProjectiles.h"
#include "enemies/EnemySight.h"
#include "enemies/HostileTarget.h"
#include "enemies/LocationDamage.h"
#include "enemies/NPCAttack.h"
#include "enemies/NPCRegistry.h"
#include "enemies/RemoveBody.h"
#include "enemies/TankAIController.h"
#include "engine/core/World.h"
#include "player/ExplosiveObject.h"
#include "player/FlashEffectController.h"
#include "player/FlashbangObject.h"
#include "player/GrenadeObject.h"
#include "player/MineExplosion.h"

void registerEnemyTypes(engine::World& world) {
  engine::Registry& r = world.registry();
  // AI itself is registered with the gameplay hub, which reads it.
  r.add<NPCRegistry>("NPCRegistry");
  r.add<NPCAttack>("NPCAttack");
  r.add<CharacterDamage>("CharacterDamage");
  r.add<LocationDamage>("LocationDamage");
  r.add<RemoveBody>("RemoveBody");
  r.add<CharacterJoint>("CharacterJoint");
  r.add<EnemyBullet>("EnemyBullet");
  r.add<bulletNormal>("bulletNormal");
  r.add<EnemyGunMuzzelController>("EnemyGunMuzzelController");
  r.enumeration<AIBehaviour>("AIBehaviour", {{"standWatch", AIBehaviour::standWatch},
                                             {"patrolOnce", AIBehaviour::patrolOnce},
                                             {"patrolling", AIBehaviour::patrolling},
                                             {"huntPlayer", AIBehaviour::huntPlayer}});
  r.add<TankAIController>("TankAIController");
  r.add<CannonBullet>("CannonBullet");
  r.staticField("TankAIController.bulletDamage", &TankAIController::bulletDamage);

  // The scripted enemies; EnemyBase itself is registered with the gameplay hub, which lists them.
  r.add<EnemyStationary>("EnemyStationary");
  r.add<EnemyStrafer>("EnemyStrafer");
  r.add<EnemyRunner>("EnemyRunner");
  r.add<EnemyHider>("EnemyHider");
  r.add<EnemyController>("EnemyController");
  r.add<EnemyMovementController>("EnemyMovementController");
  r.add<EnemyRunningController>("EnemyRunningController");
  r.add<EnemyTakePositionController>("EnemyTakePositionController");
  r.add<EnemySight>("EnemySight");
  r.add<HostileTarget>("HostileTarget");

  r.add<ExplosiveObject>("ExplosiveObject");
  r.add<GrenadeObject>("GrenadeObject");
  r.add<MineExplosion>("MineExplosion");
  r.add<FlashbangObject>("FlashbangObject");
  r.add<FlashEffectController>("FlashEffectController");
}
