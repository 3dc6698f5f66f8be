#pragma once
// The combat ground of the soldier tests, with what blasts are measured on: props that only
// count the damage they take, and grenades from the game's template.
#include "player/ExplosiveObject.h"
#include "player/GrenadeObject.h"
#include "tests/enemies/NpcWorld.h"

namespace grenade_test {

using engine::GameObject;
using npc_test::NpcWorld;

struct GrenadeWorld : NpcWorld {
  /// A crate on the props layer that never blows up: what it loses is what the blast dealt.
  ExplosiveObject& dummy(glm::vec3 position) {
    GameObject& o = world.createObject("Dummy");
    o.transform().setPosition(position);
    o.addComponent<engine::BoxCollider>().size = glm::vec3(0.4f);
    auto& e = o.addComponent<ExplosiveObject>();
    e.hitPoints = 1e4f;
    return e;
  }
  static float taken(const ExplosiveObject& dummy) { return 1e4f - dummy.hitPoints; }

  GameObject& grenade(glm::vec3 position, float fuse) {
    GameObject* g = world.instantiate("grenade", position, glm::quat(1, 0, 0, 0));
    EXPECT_NE(g, nullptr);
    g->getComponent<GrenadeObject>()->fuseTimeAmt = fuse;
    // Lying still where it was put, so distances are exact.
    g->getComponent<engine::Rigidbody>()->setKinematic(true);
    return *g;
  }
};

}  // namespace grenade_test
