#include "enemies/PlayerLink.h"

#include <algorithm>
#include <string_view>

#include "enemies/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/CameraControl.h"
#include "player/FPSPlayer.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

namespace player_link {
namespace {

constexpr float kNoCapsuleHeight = 2;
// A player without a camera has his eyes about this far under the top of his capsule.
constexpr float kEyesBelowTop = 0.11f;
// A sight line ends at his eyes, so they are kept inside his capsule: standing up from a crouch,
// the camera rises ahead of the capsule for a moment.
constexpr float kEyesInsideTop = 0.05f;

// The player's parts are reached through the registry by their design names, so a soldier works
// with whichever of them the scene's player carries.
engine::Component* part(const FPSPlayer& player, std::string_view typeName) {
  const engine::TypeInfo* type = player.world().registry().find(typeName);
  if (!type) return nullptr;
  engine::GameObject& root = player.gameObject().root();
  for (engine::Component* c : root.getComponentsInChildren<engine::Component>({.includeInactive = true}))
    if (type->isInstance(c)) return c;
  return nullptr;
}

const engine::Json* field(const engine::Component* c, std::string_view name, engine::Json& storage) {
  if (!c || !c->type()) return nullptr;
  const engine::FieldInfo* f = c->type()->findField(name);
  if (!f) return nullptr;
  engine::WriteContext ctx;
  ctx.registry = &c->world().registry();
  storage = f->write(static_cast<const void*>(c), ctx);
  return &storage;
}

double number(const engine::Component* c, std::string_view name, double fallback) {
  engine::Json v;
  const engine::Json* j = field(c, name, v);
  if (!j) return fallback;
  if (j->is_number()) return j->get<double>();
  if (j->is_boolean()) return j->get<bool>() ? 1 : 0;
  return fallback;
}

bool flag(const engine::Component* c, std::string_view name) { return number(c, name, 0) != 0; }

WeaponBehavior* weaponInHand(const FPSPlayer& player) {
  auto* weapons = dynamic_cast<PlayerWeapons*>(part(player, "PlayerWeapons"));
  if (!weapons) return nullptr;
  const int i = weapons->currentWeapon;
  if (i < 0 || i >= static_cast<int>(weapons->weaponOrder.size())) return nullptr;
  engine::GameObject* w = weapons->weaponOrder[static_cast<std::size_t>(i)].get();
  return w ? w->getComponent<WeaponBehavior>() : nullptr;
}

}  // namespace

FPSPlayer* find(engine::World& world) { return world.findObjectOfType<FPSPlayer>(); }

bool isPlayer(const engine::GameObject* object) {
  if (!object) return false;
  return object->getComponentInParent<FPSPlayer>({.includeInactive = true}) != nullptr;
}

float capsuleHeight(const FPSPlayer& player) {
  const auto* capsule = player.gameObject().getComponent<engine::CapsuleCollider>();
  return capsule ? capsule->height : kNoCapsuleHeight;
}

namespace {

/// How far above his position the middle of his capsule is.
float centreHeight(const FPSPlayer& player) {
  const auto* capsule = player.gameObject().getComponent<engine::CapsuleCollider>();
  return capsule ? (player.transform().rotation() * capsule->center).y : 0.0f;
}

const engine::GameObject* camera(const FPSPlayer& player) {
  const CameraControl* control = player.CameraControlComponent.get();
  return control ? control->mainCamObj.get() : nullptr;
}

}  // namespace

float eyeHeight(const FPSPlayer& player) {
  const float top = centreHeight(player) + capsuleHeight(player) * 0.5f;
  const engine::GameObject* cam = camera(player);
  if (!cam) return top - kEyesBelowTop;
  return std::min(cam->transform().position().y - player.transform().position().y, top - kEyesInsideTop);
}

float chestHeight(const FPSPlayer& player) {
  // Halfway from the middle of his body up to his eyes, whatever his stance.
  return (centreHeight(player) + eyeHeight(player)) * 0.5f;
}

bool firedAudiblyWithin(const FPSPlayer& player, double seconds) {
  const WeaponBehavior* w = weaponInHand(player);
  if (!w) return false;
  const double started = number(w, "shootStartTime", -16);
  return player.world().time().time() - started < seconds && !flag(w, "silentShots");
}

double dropTime(const FPSPlayer& player) {
  // A walker that does not say when it landed dropped the player in when the level loaded.
  const engine::Time& time = player.world().time();
  return number(part(player, "FPSRigidBodyWalker"), "dropTime", time.time() - time.timeSinceLevelLoad());
}

bool isSprinting(const FPSPlayer& player) { return flag(part(player, "FPSRigidBodyWalker"), "sprintActive"); }

float leanAmount(const FPSPlayer& player) {
  return static_cast<float>(number(part(player, "FPSRigidBodyWalker"), "leanAmt", 0));
}

engine::GameObject* leanCollider(const FPSPlayer& player) {
  for (engine::Collider* c : player.gameObject().root().getComponentsInChildren<engine::Collider>())
    if (c->gameObject().layer() == layers::kPlayerLean) return &c->gameObject();
  return nullptr;
}

bool holdsMeleeAttack(const FPSPlayer& player) {
  const WeaponBehavior* w = weaponInHand(player);
  return w && (number(w, "meleeSwingDelay", 0) > 0 || flag(w, "meleeActive"));
}

void startBulletTime(FPSPlayer& player, float seconds) {
  const engine::MethodInfo* m = player.type() ? player.type()->findMethod("StartBulletTime") : nullptr;
  if (!m || m->arity != 1) return;  // a player without slow motion simply misses the reward
  engine::ReadContext ctx = player.world().readContext();
  m->call(&player, engine::Json::array({seconds}), ctx, nullptr);
}

void damage(FPSPlayer& player, float amount, engine::GameObject* attacker, bool isMeleeAttack) {
  player.ApplyDamage(amount, attacker, isMeleeAttack);
}

}  // namespace player_link
