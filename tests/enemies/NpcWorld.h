#pragma once
// A headless combat ground built in code: a floor the navigation mesh is built from, the scene's
// "NPC Manager", a player and a level whose kills and head shots are counted. Soldiers come from
// the game's own templates. The player is either a stand-in (a capsule on the player's layer,
// centred on his position, a gun in his hands) or the game's own player template, standing with
// his feet at his position and his camera at his eyes.
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/EnemyTypes.h"
#include "enemies/LocationDamage.h"
#include "enemies/NPCAttack.h"
#include "enemies/NPCRegistry.h"
#include "engine/anim/AnimLayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderLayer.h"
#include "gameplay/GameController.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/InputControl.h"
#include "player/PlayerTypes.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

namespace npc_test {

using engine::GameObject;

/// Writes a registered field by name, whatever the component's header holds.
template <class V>
inline void setField(engine::Component& c, std::string_view field, const V& value) {
  const engine::FieldInfo* f = c.type() ? c.type()->findField(field) : nullptr;
  ASSERT_NE(f, nullptr) << "no field " << field;
  engine::ReadContext ctx = c.world().readContext();
  engine::WriteContext wctx = c.world().writeContext();
  ASSERT_TRUE(f->read(static_cast<void*>(&c), engine::Codec<V>::write(value, wctx), ctx)) << ctx.error;
}

inline glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

enum class PlayerBody { StandIn, Template };

struct NpcWorld {
  engine::World world;
  engine::PhysicsLayer& physics = engine::installPhysics(world);
  engine::NavLayer& nav = engine::installNav(world, "");
  GameObject* player = nullptr;
  FPSPlayer* body = nullptr;
  WeaponBehavior* gun = nullptr;
  WeaponBehavior* knife = nullptr;
  PlayerWeapons* weapons = nullptr;
  NPCRegistry* registry = nullptr;
  GameController* gc = nullptr;
  LevelController* level = nullptr;

  explicit NpcWorld(float floorHalfSize = 25, PlayerBody kind = PlayerBody::StandIn) {
    Globals::resetForNewRun();
    engine::installAnim(world);
    engine::installAudio(world, {});
    engine::installRender(world);  // the soldiers' figures
    registerGameplayTypes(world);
    registerEnemyTypes(world);
    registerPlayerTypes(world);

    GameObject& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::NavMeshSource>();
    floor.addComponent<engine::BoxCollider>().size = {floorHalfSize * 2, 1, floorHalfSize * 2};
    nav.rebuild();

    registry = &world.createObject("NPC Manager").addComponent<NPCRegistry>();

    // The level bookkeeping, never started: only its counters are used.
    GameObject& hub = world.createObject("Hub");
    hub.setActive(false);
    gc = &hub.addComponent<GameController>();
    level = &world.createObject("Level", &hub).addComponent<LevelController>();
    level->gc = gc;
    level->totalEnemiesCount = 1000;
    gc->level = level;
    GameController::instance = gc;

    if (kind == PlayerBody::Template) {
      player = world.instantiate("player", {0, 0, -20}, glm::quat(1, 0, 0, 0));
      EXPECT_NE(player, nullptr) << "the player template did not build";
      if (player) body = player->getComponent<FPSPlayer>();
      return;
    }
    player = &world.createObject("Player");
    player->setTag("Player");
    player->setLayer(11);
    player->transform().setPosition({0, 1, -20});
    auto& capsule = player->addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2;
    body = &player->addComponent<FPSPlayer>();
    // The weapon rig stays hidden: the soldiers only read which weapon is in hand and its state.
    GameObject& rig = world.createObject("Rig", player);
    rig.setActive(false);
    weapons = &rig.addComponent<PlayerWeapons>();
    for (const char* name : {"Hands", "Rifle", "Knife"}) weapons->weaponOrder.push_back(&world.createObject(name, &rig));
    gun = &weapons->weaponOrder[1]->addComponent<WeaponBehavior>();
    knife = &weapons->weaponOrder[2]->addComponent<WeaponBehavior>();
    setField(*knife, "meleeSwingDelay", 0.4f);
    hold(gun);
  }
  ~NpcWorld() { GameController::instance.reset(); }

  /// The template player's crouch control, pressed once (it toggles) and let go.
  void crouch() {
    player->getComponent<InputControl>()->crouchHold = true;
    run(2.0 / 60);
    player->getComponent<InputControl>()->crouchHold = false;
    run(0.7);
  }

  void hold(WeaponBehavior* weapon) { weapons->currentWeapon = weapon == knife ? 2 : 1; }
  /// The gun in hand fired now (silenced or not).
  void fire(bool silenced = false) {
    setField(*gun, "shootStartTime", static_cast<float>(world.time().time()));
    setField(*gun, "silentShots", silenced);
  }

  GameObject& soldier(const std::string& name, glm::vec3 position, float yawDegrees,
                      const char* templateName = "soldier_enemy") {
    GameObject* s = world.instantiate(templateName, position, yaw(yawDegrees));
    EXPECT_NE(s, nullptr);
    s->setName(name);
    return *s;
  }
  GameObject& wall(glm::vec3 position, glm::vec3 size) {
    GameObject& w = world.createObject("Wall");
    w.transform().setPosition(position);
    w.addComponent<engine::BoxCollider>().size = size;
    return w;
  }

  void frame() { world.runFrame(1.f / 60); }
  void run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 60) frame();
  }
  /// Frames until the check holds, at most `seconds`; true when it held.
  template <class F>
  bool until(F&& check, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (check()) return true;
      frame();
    }
    return check();
  }
  int kills() const { return level->enemiesKilled; }
  int headShots() const { return gc->headShots; }
};

inline AI& ai(GameObject& s) { return *s.getComponent<AI>(); }
inline CharacterDamage& health(GameObject& s) { return *s.getComponent<CharacterDamage>(); }
inline LocationDamage& part(GameObject& s, const char* name) { return *s.findChild(name)->getComponent<LocationDamage>(); }

}  // namespace npc_test
