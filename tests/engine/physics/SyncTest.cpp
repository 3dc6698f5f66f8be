// Before each step the physics layer places again only the bodies and colliders whose transforms
// (or a parent's) were written since the last one. On a crowd of kinematic limbs under moving
// roots and of static colliders, moved at random, every one must still stand where its transform
// says after each step, and the count placed must be exactly the moved ones.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one frame, one fixed step

bool near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }
bool near(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

TEST(PhysicsSync, EveryMovedBodyIsPlacedAndOnlyThose) {
  World world;
  PhysicsLayer& physics = installPhysics(world);
  constexpr int kRigs = 12, kLimbs = 5, kStatics = 10;
  std::vector<GameObject*> rigs;
  std::vector<Rigidbody*> limbs;
  std::vector<Collider*> statics;
  for (int r = 0; r < kRigs; ++r) {
    GameObject& rig = world.createObject("Rig");
    rig.transform().setPosition({3.f * static_cast<float>(r), 0, 0});
    rigs.push_back(&rig);
    for (int l = 0; l < kLimbs; ++l) {
      GameObject& limb = world.createObject("Limb", &rig);
      limb.transform().setLocalPosition({0, 0.4f * static_cast<float>(l), 0});
      limb.addComponent<BoxCollider>().size = glm::vec3(0.2f);
      auto& body = limb.addComponent<Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      limbs.push_back(&body);
    }
  }
  for (int s = 0; s < kStatics; ++s) {
    GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 0, 5.f + static_cast<float>(s)});
    statics.push_back(&wall.addComponent<BoxCollider>());
  }
  world.runFrame(kStep);

  auto allInPlace = [&] {
    for (Rigidbody* b : limbs) {
      const PhysicsBody* h = physics.world().body(b->id());
      if (!h || !near(h->position(), b->transform().position()) || !near(h->rotation(), b->transform().rotation()))
        return false;
    }
    for (Collider* c : statics) {
      const PhysicsCollider* h = physics.world().collider(c->id());
      if (!h || !near(h->position(), c->transform().position()) || !near(h->rotation(), c->transform().rotation()))
        return false;
    }
    return true;
  };
  ASSERT_TRUE(allInPlace());

  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  auto offset = [&] { return std::uniform_real_distribution<float>(-0.5f, 0.5f)(random); };
  for (int step = 0; step < 200; ++step) {
    std::vector<bool> limbMoved(limbs.size()), staticMoved(statics.size());
    const int changes = static_cast<int>(pick(6));
    for (int k = 0; k < changes; ++k) {
      switch (pick(5)) {
        case 0: {  // a root walks: every limb under it moves
          const std::size_t r = pick(rigs.size());
          rigs[r]->transform().setPosition(rigs[r]->transform().position() + glm::vec3(offset(), 0, offset()));
          for (int l = 0; l < kLimbs; ++l) limbMoved[r * kLimbs + static_cast<std::size_t>(l)] = true;
          break;
        }
        case 1: {  // a root turns
          const std::size_t r = pick(rigs.size());
          rigs[r]->transform().setRotation(glm::angleAxis(offset(), glm::vec3(0, 1, 0)) * rigs[r]->transform().rotation());
          for (int l = 0; l < kLimbs; ++l) limbMoved[r * kLimbs + static_cast<std::size_t>(l)] = true;
          break;
        }
        case 2: {  // one limb swings
          const std::size_t l = pick(limbs.size());
          Transform& t = limbs[l]->transform();
          t.setLocalRotation(glm::angleAxis(offset(), glm::vec3(1, 0, 0)) * t.localRotation());
          limbMoved[l] = true;
          break;
        }
        case 3: {  // a static collider is pushed
          const std::size_t s = pick(statics.size());
          statics[s]->transform().setPosition(statics[s]->transform().position() + glm::vec3(offset(), 0, 0));
          staticMoved[s] = true;
          break;
        }
        default: {  // written with the value it has: no move
          const std::size_t r = pick(rigs.size());
          rigs[r]->transform().setPosition(rigs[r]->transform().position());
          break;
        }
      }
    }
    const auto expected = static_cast<std::size_t>(std::count(limbMoved.begin(), limbMoved.end(), true) +
                                                   std::count(staticMoved.begin(), staticMoved.end(), true));
    world.runFrame(kStep);
    ASSERT_TRUE(allInPlace()) << "step " << step;
    ASSERT_EQ(physics.placedLastStep(), expected) << "step " << step;
  }
}

// A kinematic limb that stops moving stops: Bullet reads no leftover velocity into it, so a crate
// lying against it stays put.
TEST(PhysicsSync, AKinematicBodyLeftAloneHasNoVelocity) {
  World world;
  installPhysics(world);
  GameObject& arm = world.createObject("Arm");
  arm.addComponent<BoxCollider>();
  auto& body = arm.addComponent<Rigidbody>();
  body.isKinematic = true;
  world.runFrame(kStep);
  arm.transform().setPosition({1, 0, 0});
  world.runFrame(kStep);
  EXPECT_GT(glm::length(body.handle()->velocity()), 1.f);
  world.runFrame(kStep);
  world.runFrame(kStep);
  EXPECT_LT(glm::length(body.handle()->velocity()), 1e-3f);
}

}  // namespace
