#pragma once
// What the soldiers read from the player and the few things they do to him, in one place: his
// body, his capsule, the weapon in his hands and his walker. Parts of the player that are not in
// the scene read as a quiet player (never fired, not sprinting, not leaning).
#include "engine/core/GameObject.h"

class FPSPlayer;

namespace player_link {

/// The player's body in the world (active), or null.
FPSPlayer* find(engine::World& world);
/// True when the object is the player or one of his parts (his weapons, his lean collider).
bool isPlayer(const engine::GameObject* object);
/// Height of his capsule collider (2 when he has none).
float capsuleHeight(const FPSPlayer& player);
/// How far above his position his eyes are: his camera, which sinks when he crouches or lies
/// down (near the top of his capsule when he has no camera).
float eyeHeight(const FPSPlayer& player);
/// How far above his position his chest is, where a soldier's shots go.
float chestHeight(const FPSPlayer& player);
/// His weapon in hand started an unsilenced shot less than `seconds` ago.
bool firedAudiblyWithin(const FPSPlayer& player, double seconds);
/// Game time at which the player was last dropped into the level (he is not heard at once).
double dropTime(const FPSPlayer& player);
bool isSprinting(const FPSPlayer& player);
/// How far he leans out of cover (0 standing straight).
float leanAmount(const FPSPlayer& player);
/// The collider that sticks out of cover while he leans, or null.
engine::GameObject* leanCollider(const FPSPlayer& player);
/// The weapon in hand is a melee weapon, or a quick melee strike is under way.
bool holdsMeleeAttack(const FPSPlayer& player);
/// Starts his slow motion for `seconds` (his reward for a slow-motion kill or a backstab).
void startBulletTime(FPSPlayer& player, float seconds);
/// The one way enemies hurt him.
void damage(FPSPlayer& player, float amount, engine::GameObject* attacker, bool isMeleeAttack);

}  // namespace player_link
