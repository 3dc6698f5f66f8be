#pragma once
// A headless player rig for the weapon tests: a real physics world with surfaces to shoot at,
// the audio layer (its clock drives the fire clock), the weapon holder with PlayerWeapons and
// WeaponEffects, and small stand-ins for the body parts the hands only read (the walker's
// states, the zoom flag and hit marker, the look's recoil) registered under their design names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimLayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderLayer.h"
#include "player/InputControl.h"
#include "player/Ironsights.h"
#include "player/ObjectPoolRegistry.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "player/WeaponEffects.h"
#include "player/WeaponTypes.h"

namespace weapon_test {

using engine::GameObject;

/// The walker's states as the weapons read them.
struct WalkerStates : engine::Component {
  bool grounded = true, moving = false, sprintActive = false, canRun = false, cancelSprint = false,
       sprintReload = false, crouched = false, prone = false, holdingBreath = false, lowerGunForSwim = true,
       hideWeapon = false;
  float playerHeightMod = 0;
  static void reflect(engine::TypeBuilder<WalkerStates>& t) {
    t.field("grounded", &WalkerStates::grounded)
        .field("moving", &WalkerStates::moving)
        .field("sprintActive", &WalkerStates::sprintActive)
        .field("canRun", &WalkerStates::canRun)
        .field("cancelSprint", &WalkerStates::cancelSprint)
        .field("sprintReload", &WalkerStates::sprintReload)
        .field("crouched", &WalkerStates::crouched)
        .field("prone", &WalkerStates::prone)
        .field("holdingBreath", &WalkerStates::holdingBreath)
        .field("lowerGunForSwim", &WalkerStates::lowerGunForSwim)
        .field("hideWeapon", &WalkerStates::hideWeapon)
        .field("playerHeightMod", &WalkerStates::playerHeightMod);
  }
};

/// The health component's zoom flag and hit marker.
struct BodyStates : engine::Component {
  bool zoomed = false;
  float hitPoints = 100;
  int hitMarkers = 0;
  void UpdateHitTime() { ++hitMarkers; }
  static void reflect(engine::TypeBuilder<BodyStates>& t) {
    t.field("zoomed", &BodyStates::zoomed).field("hitPoints", &BodyStates::hitPoints).method("UpdateHitTime", &BodyStates::UpdateHitTime);
  }
};

struct LookStates : engine::Component {
  float recoilX = 0, recoilY = 0;
  bool dzAiming = false;
  static void reflect(engine::TypeBuilder<LookStates>& t) {
    t.field("recoilX", &LookStates::recoilX).field("recoilY", &LookStates::recoilY).field("dzAiming", &LookStates::dzAiming);
  }
};

/// A damage receiver that records what it was given (a breakable prop, an explosive).
struct Breakable : engine::Component {
  std::vector<float> hits;
  void ApplyDamage(float damage) { hits.push_back(damage); }
  static void reflect(engine::TypeBuilder<Breakable>& t) { t.method("ApplyDamage", &Breakable::ApplyDamage); }
};

/// A soldier's AI, only for its enabled flag.
struct OwnerAI : engine::Component {
  static void reflect(engine::TypeBuilder<OwnerAI>&) {}
};

/// A soldier's body part: the hit with the shot's data.
struct BodyPart : engine::Component {
  engine::Ref<OwnerAI> AIComponent;
  std::vector<float> hits;
  bool lastIsPlayer = false;
  glm::vec3 lastDir{0};
  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 /*attackerPos*/, engine::Ref<GameObject> /*attacker*/,
                   bool isPlayer, bool /*isExplosion*/) {
    hits.push_back(damage);
    lastIsPlayer = isPlayer;
    lastDir = attackDir;
  }
  static void reflect(engine::TypeBuilder<BodyPart>& t) {
    t.field("AIComponent", &BodyPart::AIComponent).method("ApplyDamage", &BodyPart::ApplyDamage);
  }
};

/// A thrown body's fuse, as the thrower sets it.
struct Fuse : engine::Component {
  float fuseTimeAmt = 0;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
  static void reflect(engine::TypeBuilder<Fuse>& t) {
    t.field("fuseTimeAmt", &Fuse::fuseTimeAmt).field("WeaponBehaviorComponent", &Fuse::WeaponBehaviorComponent);
  }
};

constexpr float kFrame = 1.0f / 60;
constexpr std::uint32_t kShotMask = ~((1u << 2) | (1u << 11));

struct Rig {
  engine::World world;
  engine::PhysicsLayer& physics = engine::installPhysics(world);
  engine::AudioLayer& audio = engine::installAudio(world, {});
  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  GameObject* holder = nullptr;
  PlayerWeapons* weapons = nullptr;
  WeaponEffects* effects = nullptr;
  InputControl* input = nullptr;
  Ironsights* sights = nullptr;
  WalkerStates* walker = nullptr;
  BodyStates* body = nullptr;
  LookStates* look = nullptr;
  ObjectPoolRegistry* pools = nullptr;

  /// With `holderTemplate` the weapon holder is the game's own ("weapon_holder", with its pools),
  /// placed under the camera as the player template has it; otherwise a bare holder and pools.
  explicit Rig(const char* holderTemplate = nullptr) {
    engine::installAnim(world);
    engine::installRender(world);
    engine::Registry& r = world.registry();
    r.add<WeaponBehavior>("WeaponBehavior");
    r.add<PlayerWeapons>("PlayerWeapons");
    r.add<InputControl>("InputControl");
    r.add<Ironsights>("Ironsights");
    r.add<WalkerStates>("FPSRigidBodyWalker");
    r.add<BodyStates>("FPSPlayer");
    r.add<LookStates>("SmoothMouseLook");
    r.add<Breakable>("Breakable");
    r.add<OwnerAI>("AI");
    r.add<BodyPart>("LocationDamage");
    r.add<Fuse>("GrenadeObject");
    registerWeaponTypes(world);

    player = &world.createObject("Player");
    player->setActive(false);
    player->setTag("Player");
    player->setLayer(11);
    player->transform().setPosition({0, 1, 0});
    auto& capsule = player->addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    input = &player->addComponent<InputControl>();
    sights = &player->addComponent<Ironsights>();
    walker = &player->addComponent<WalkerStates>();
    body = &player->addComponent<BodyStates>();
    look = &player->addComponent<LookStates>();
    camera = &world.createObject("Camera", player);
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 0.6f, 0});

    if (holderTemplate) {
      holder = world.instantiate(holderTemplate, camera->transform().position(), glm::quat(1, 0, 0, 0), camera);
      if (!holder) return;
      holder->setActive(false);
      weapons = holder->getComponent<PlayerWeapons>();
      effects = holder->getComponent<WeaponEffects>();
      pools = holder->getComponent<ObjectPoolRegistry>();
      weapons->playerObj = player;
      weapons->mainCamera = camera;
      return;
    }
    GameObject& poolObj = world.createObject("Pools");
    pools = &poolObj.addComponent<ObjectPoolRegistry>();
    pools->objRegistry.resize(2);
    pools->objRegistry[0].obj = {"template", "bullet_mark"};
    pools->objRegistry[1].obj = {"template", "shell_case"};
    pools->objRegistry[1].poolSize = 3;
    pools->objRegistry[1].ignorePlayerCollision = true;

    holder = &world.createObject("WeaponHolder");
    holder->setActive(false);
    holder->transform().setPosition({0, 1.6f, 0});
    weapons = &holder->addComponent<PlayerWeapons>();
    effects = &holder->addComponent<WeaponEffects>();
    weapons->playerObj = player;
    weapons->mainCamera = camera;
    addWeapon("Hands").haveWeapon = false;
  }

  /// A weapon object under the holder, with its three sound sources; index = order of adding.
  WeaponBehavior& addWeapon(const std::string& name) {
    GameObject& w = world.createObject(name, holder);
    for (int i = 0; i < 3; ++i) w.addComponent<engine::AudioSource>().playOnAwake = false;
    auto& b = w.addComponent<WeaponBehavior>();
    b.fireSnd = {"sound", "rifle_shot"};
    b.noammoSnd = {"sound", "dry_fire"};
    b.reloadSnd = {"sound", "reload_mag_in"};
    b.reloadLastSnd = {"sound", "bolt"};
    b.bulletMask = kShotMask;
    b.liquidMask = kShotMask & ~(1u << 4);
    b.readyTime = 0;
    b.useTracers = false;
    weapons->weaponOrder.emplace_back(&w);
    return b;
  }

  /// A static box with a surface tag at a point in front of the player.
  GameObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& tag, int layer = 0) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.setTag(tag);
    o.setLayer(layer);
    o.addComponent<engine::BoxCollider>().size = size;
    return o;
  }

  /// Shows the rig and lets the level settle past its first 2 s (no reloads or switches before).
  void start(int firstWeapon, double settle = 2.1) {
    weapons->firstWeapon = firstWeapon;
    player->setActive(true);
    holder->setActive(true);
    run(settle);
  }

  void frame() { world.runFrame(kFrame); }
  void run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) frame();
  }
  double now() { return world.time().time(); }
  WeaponBehavior& current() { return *weapons->CurrentWeaponBehaviorComponent; }
};

}  // namespace weapon_test
