/*
 * Ties the names of the enemy, projectile and explosive component types, and of the enumerations
 * their fields use, to the C++ types in the world's registry. It runs no game logic. Code that
 * knows a type only by its name, such as findComponentOfType, depends on the strings given here.
 * What a type exposes under its name is listed in its own reflect function, as NPCAttack and
 * LocationDamage do.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/AIBehaviour.h"
#include "enemies/CannonBullet.h"
#include "enemies/CharacterDamage.h"
#include "enemies/CharacterJoint.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyControllerParts.h"
#include "enemies/EnemyGunMuzzelController.h"
#include "enemies/EnemyKinds.h"
#include "enemies/BulletWallStop.h"
#include "enemies/EnemyProjectiles.h"
#include "enemies/EnemySight.h"
#include "enemies/HostileTarget.h"
#include "enemies/LocationDamage.h"
#include "enemies/NPCAttack.h"
#include "enemies/NPCRegistry.h"
#include "enemies/RemoveBody.h"
#include "enemies/TankAIController.h"
#include "enemies/EnemyLocator.h"
#include "enemies/TerroristController.h"
#include "enemies/TerroristDamageRelay.h"
#include "enemies/TerroristMaterial.h"
#include "engine/core/World.h"
#include "player/ExplosiveObject.h"
#include "player/FlashEffectController.h"
#include "player/FlashbangObject.h"
#include "player/GrenadeObject.h"
#include "player/MineExplosion.h"

// The world is used only to reach its registry: no object or component instance is made here. It
// has to run before anything looks these names up, since findComponentOfType returns null for a
// name that is not registered.
void registerEnemyTypes(engine::World& world) {
  engine::Registry& r = world.registry();
  // AI itself is registered with the gameplay hub, which reads it.
  r.add<NPCRegistry>("NPCRegistry");
  // A soldier's attack and damage types work as a chain: NPCAttack deals a hit, LocationDamage
  // takes it on a body part, and CharacterDamage receives it for the whole NPC.
  r.add<NPCAttack>("NPCAttack");
  r.add<CharacterDamage>("CharacterDamage");
  r.add<LocationDamage>("LocationDamage");
  r.add<RemoveBody>("RemoveBody");
  r.add<CharacterJoint>("CharacterJoint");
  // The string repeats the class name exactly, small first letter included, as bulletNormal does
  // below.
  r.add<terroristMaterial>("terroristMaterial");
  r.add<EnemyBullet>("EnemyBullet");
  r.add<BulletWallStop>("BulletWallStop");
  r.add<bulletNormal>("bulletNormal");
  r.add<EnemyGunMuzzelController>("EnemyGunMuzzelController");
  // The list is written by hand, not derived from the enum, so a new AIBehaviour value has no name
  // in the registry until it is added here.
  r.enumeration<AIBehaviour>("AIBehaviour", {{"standWatch", AIBehaviour::standWatch},
                                             {"patrolOnce", AIBehaviour::patrolOnce},
                                             {"patrolling", AIBehaviour::patrolling},
                                             {"huntPlayer", AIBehaviour::huntPlayer}});
  r.add<TankAIController>("TankAIController");
  r.add<CannonBullet>("CannonBullet");
  // Bound to the address of one static variable, not to a member of an object, so a change through
  // the registry applies to all tanks at once. The key carries the class name because there is no
  // instance to tell it.
  r.staticField("TankAIController.bulletDamage", &TankAIController::bulletDamage);

  using Terrorist = TerroristController;
  // The enum is nested in TerroristController but registered under its bare name, without the
  // class.
  r.enumeration<Terrorist::Enemies>(
      "Enemies", {{"Select", Terrorist::Enemies::Select}, {"Chief", Terrorist::Enemies::Chief},
                  {"Commandor", Terrorist::Enemies::Commandor}, {"Soldier", Terrorist::Enemies::Soldier},
                  {"Ranger", Terrorist::Enemies::Ranger}, {"Roof", Terrorist::Enemies::Roof},
                  {"rocketLauncher", Terrorist::Enemies::rocketLauncher}, {"Tactical", Terrorist::Enemies::Tactical},
                  {"CustomCover", Terrorist::Enemies::CustomCover}, {"TacticalExpert", Terrorist::Enemies::TacticalExpert}});
  // The strings match the enumerators letter for letter, RUNING included. Changing one here alone
  // would break any data that names the old string.
  r.enumeration<Terrorist::Behave>(
      "Behave", {{"Select", Terrorist::Behave::Select}, {"STANDING", Terrorist::Behave::STANDING},
                 {"AIMING_RANDOM", Terrorist::Behave::AIMING_RANDOM}, {"AIMING_PLAYER", Terrorist::Behave::AIMING_PLAYER},
                 {"Crouching", Terrorist::Behave::Crouching}, {"WALKING", Terrorist::Behave::WALKING},
                 {"RUNING", Terrorist::Behave::RUNING}, {"AIMING_WALKING", Terrorist::Behave::AIMING_WALKING},
                 {"AIMING_WALKING_PLAYER", Terrorist::Behave::AIMING_WALKING_PLAYER},
                 {"AIMING_RUNING", Terrorist::Behave::AIMING_RUNING},
                 {"AIMING_RUNING_PLAYER", Terrorist::Behave::AIMING_RUNING_PLAYER},
                 {"StandingRoof", Terrorist::Behave::StandingRoof}, {"AggressiveBeh", Terrorist::Behave::AggressiveBeh},
                 {"TacticalShoot", Terrorist::Behave::TacticalShoot}, {"TacticalMove", Terrorist::Behave::TacticalMove},
                 {"TacticalCover", Terrorist::Behave::TacticalCover},
                 {"TacticalMoveAndFire", Terrorist::Behave::TacticalMoveAndFire}});
  r.add<TerroristController>("TerroristController");
  r.add<TerroristDamageRelay>("TerroristDamageRelay");
  r.add<EnemyLocator>("EnemyLocator");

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
  // isLivingEnemyHitBox looks for this mark, then reads isDead and hitPoints by name from the
  // components beside it. An enemy type must expose one of the two in its reflect function for its
  // death to be noticed.
  r.add<HostileTarget>("HostileTarget");

  // Soldiers can set off some of these too: NPCAttack passes its damage to an ExplosiveObject or a
  // MineExplosion that its shot meets on the props layer.
  r.add<ExplosiveObject>("ExplosiveObject");
  r.add<GrenadeObject>("GrenadeObject");
  r.add<MineExplosion>("MineExplosion");
  r.add<FlashbangObject>("FlashbangObject");
  r.add<FlashEffectController>("FlashEffectController");
}
