// Rays, sweeps and overlaps: masks, triggers, ordering, disabled colliders, starting inside.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace engine {
namespace {

using test::addBody;
using test::addStaticBox;

// Along +X from the origin: a trigger (layer 4), a solid box (layer 0), a box on the layer rays
// skip by default, and a two-sided triangle-mesh wall.
class RayWorld : public ::testing::Test {
 protected:
  // The near faces lie at x = 2.5, 4.5, 7.5 and 10, in creation order; the distances expected by
  // the tests follow from these.
  void SetUp() override {
    trigger = addStaticBox(world, {3, 0, 0}, glm::vec3(1), 4, true);
    solid = addStaticBox(world, {5, 0, 0}, glm::vec3(1), 0, false, "Wood");
    world.collider(solid)->setUserId(77);
    hidden = addStaticBox(world, {8, 0, 0}, glm::vec3(1), kIgnoreRaycastLayer);
    auto quad = std::make_shared<TriangleMesh>();
    quad->vertices = {{10, -1, -1}, {10, 1, -1}, {10, 1, 1}, {10, -1, 1}};
    // Both triangles share the diagonal from vertex 0 to vertex 2, and a ray along the X axis
    // meets the quad exactly on it. One hit per collider therefore also means that the two
    // triangles are not reported separately.
    quad->indices = {0, 1, 2, 0, 2, 3};
    ColliderDesc desc;
    desc.shape = ColliderShape::triangleMesh(quad);
    desc.tag = "Stone";
    mesh = world.createCollider(desc);
  }

  PhysicsWorld world;
  ColliderId trigger, solid, hidden, mesh;
};

TEST_F(RayWorld, ClosestHitHonoursMaskTriggersAndDistance) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    TriggerInteraction triggers;
    float maxDistance;
    // A pointer to the fixture's id lets null stand for a miss.
    const ColliderId* expected;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {"triggers count by default", kDefaultQueryMask, TriggerInteraction::Collide, kUnlimited, &trigger, 2.5f},
      {"triggers ignored", kDefaultQueryMask, TriggerInteraction::Ignore, kUnlimited, &solid, 4.5f},
      {"only the skipped layer", 1u << kIgnoreRaycastLayer, TriggerInteraction::Collide, kUnlimited, &hidden, 7.5f},
      {"mask without solid layers", 1u << 4, TriggerInteraction::Ignore, kUnlimited, nullptr, 0},
      {"too short", kDefaultQueryMask, TriggerInteraction::Collide, 2.0f, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2 on purpose: distances must still come out in world units. If the
    // limit scaled with it, the "too short" case would reach x = 4 and hit the trigger at 2.5.
    const std::optional<RaycastHit> hit = world.raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, *c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    // These colliders were created without a body, so the hit carries none.
    EXPECT_FALSE(hit->body);
  }
  // The mask 1u selects layer 0 alone, which is where the tagged box is.
  const std::optional<RaycastHit> wood = world.raycast({0, 0, 0}, {1, 0, 0}, kUnlimited, 1u, TriggerInteraction::Ignore);
  ASSERT_TRUE(wood);
  EXPECT_EQ(wood->tag, "Wood");
  EXPECT_EQ(wood->userId, 77u);
}

TEST_F(RayWorld, RaycastAllGivesOneHitPerColliderNearestFirst) {
  // All layers are asked for because the default mask would leave out the third box.
  const std::vector<RaycastHit> hits = world.raycastAll({0, 0, 0}, {1, 0, 0}, 50.0f, kAllLayers);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, trigger);
  EXPECT_EQ(hits[1].collider, solid);
  EXPECT_EQ(hits[2].collider, hidden);
  EXPECT_EQ(hits[3].collider, mesh);
  EXPECT_NEAR(hits[3].distance, 10.0f, 1e-3f);
  EXPECT_EQ(hits[3].tag, "Stone");
  // The mesh is hit from behind just as well, its normal turned toward the ray.
  const std::optional<RaycastHit> back = world.raycast({12, 0, 0}, {-1, 0, 0}, 5.0f, kAllLayers);
  ASSERT_TRUE(back);
  // From x = 12 the mesh is 2 away and the hidden box's far face at 8.5 is 3.5 away; both are
  // within the limit of 5, so the nearer one must win.
  EXPECT_EQ(back->collider, mesh);
  EXPECT_NEAR(back->normal.x, 1.0f, 1e-3f);
}

TEST_F(RayWorld, DisabledColliderIsNeverHit) {
  world.collider(solid)->setEnabled(false);
  // Ignoring triggers removes the one in front of the solid box, and the limit of 6 stops short of
  // the next box at 7.5, so the solid box is the only possible hit.
  const auto ray = [&] { return world.raycast({0, 0, 0}, {1, 0, 0}, 6.0f, kDefaultQueryMask, TriggerInteraction::Ignore); };
  EXPECT_FALSE(ray());
  // Triggers count here by default, but the sphere spans x from 4.6 to 5.4 and so can touch
  // nothing but the disabled box.
  EXPECT_TRUE(world.overlapSphere({5, 0, 0}, 0.4f).empty());
  EXPECT_FALSE(world.sphereCast({0, 0, 0}, 0.3f, {1, 0, 0}, 6.0f, kDefaultQueryMask, TriggerInteraction::Ignore));
  world.collider(solid)->setEnabled(true);
  ASSERT_TRUE(ray());
  EXPECT_EQ(ray()->collider, solid);
}

TEST_F(RayWorld, QueriesStartingInsideSkipThatCollider) {
  // The origin is the centre of the solid box, so that box is passed over and the next one along
  // the ray is returned.
  const std::optional<RaycastHit> ray = world.raycast({5, 0, 0}, {1, 0, 0}, 10.0f, kAllLayers);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider, hidden);
  // The sphere covers x from 5.0 to 5.4, wholly inside the solid box, which ends at 5.5.
  const std::optional<RaycastHit> sweep = world.sphereCast({5.2f, 0, 0}, 0.2f, {1, 0, 0}, 10.0f, kAllLayers);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->collider, hidden);
}

TEST(PhysicsSweep, SphereAndCapsuleAreBlockedByABox) {
  PhysicsWorld world;
  const ColliderId wall = addStaticBox(world, {0, 1, 5}, {2, 2, 1}, 3);
  struct Case {
    const char* name;
    bool capsule;
    float height;  // of the lower cap centre
    std::uint32_t mask;
    bool hits;
    float distance;
  };
  // The wall's near face is at z = 4.5, so a shape of radius 0.5 starting at z = 0 travels 4.0
  // before touching. The capsule with its lower cap centre at 2.6 has its lowest point at 2.1,
  // just over the wall's top at 2.
  const Case cases[] = {
      {"capsule into the wall", true, 0.5f, kDefaultQueryMask, true, 4.0f},
      {"sphere into the wall", false, 1.0f, kDefaultQueryMask, true, 4.0f},
      {"capsule passing over it", true, 2.6f, kDefaultQueryMask, false, 0},
      {"capsule with the wall's layer masked out", true, 0.5f, kDefaultQueryMask & ~(1u << 3), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 start(0, c.height, 0);
    const std::optional<RaycastHit> hit =
        c.capsule ? world.capsuleCast(start, start + glm::vec3(0, 1, 0), 0.5f, {0, 0, 1}, 10.0f, c.mask)
                  : world.sphereCast(start, 0.5f, {0, 0, 1}, 10.0f, c.mask);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, c.distance, 0.05f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-2f);
    EXPECT_NEAR(hit->point.z, 4.5f, 0.05f);
  }
  const std::vector<RaycastHit> all = world.capsuleCastAll({0, 0.5f, -3}, {0, 1.5f, -3}, 0.5f, {0, 0, 1}, 20.0f);
  ASSERT_EQ(all.size(), 1u);
  // Starting at z = -3 adds 3 to the travel: 4.5 - 0.5 + 3 = 7.
  EXPECT_NEAR(all[0].distance, 7.0f, 0.05f);
}

TEST(PhysicsOverlap, SphereFindsMatchingCollidersAndChildrenOfCompounds) {
  PhysicsWorld world;
  const ColliderId ground = addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10});
  const ColliderId zone = addStaticBox(world, {0, 1, 0}, glm::vec3(2), 5, true);
  BodyDesc bodyDesc;
  bodyDesc.position = {0, 1, 0};
  bodyDesc.useGravity = false;
  const BodyId body = world.createBody(bodyDesc);
  ColliderDesc part;
  part.body = body;
  // Part offsets are relative to the body at y = 1, so the head covers y from 1.2 to 1.8 and the
  // legs cover 0 to 1.
  part.shape = ColliderShape::sphere(0.3f, {0, 0.5f, 0});
  part.layer = 13;
  const ColliderId head = world.createCollider(part);
  part.shape = ColliderShape::capsule(0.3f, 1.0f, Axis::Y, {0, -0.5f, 0});
  part.layer = 11;
  const ColliderId legs = world.createCollider(part);

  // Comparing vectors makes order count: the ids are expected in creation order. The sphere
  // reaches down to y = -0.5 and so takes in the ground as well.
  EXPECT_EQ(world.overlapSphere({0, 1, 0}, 1.5f), (std::vector<ColliderId>{ground, zone, head, legs}));
  EXPECT_EQ(world.overlapSphere({0, 1, 0}, 1.5f, kDefaultQueryMask, TriggerInteraction::Ignore),
            (std::vector<ColliderId>{ground, head, legs}));
  // The mask works on each collider's own layer, so one part of a body can be found without the
  // other.
  EXPECT_EQ(world.overlapSphere({0, 1, 0}, 1.5f, 1u << 13), (std::vector<ColliderId>{head}));
  // A ray masked to the legs' layer passes through the head of the same body.
  const std::optional<RaycastHit> ray = world.raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1u << 11);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider, legs);
  EXPECT_EQ(ray->body, body);
  // The legs' top is at y = 1, 4 below the ray's start; stopping at the head would give about 3.2.
  EXPECT_NEAR(ray->distance, 4.0f, 1e-2f);

  // The points are the cap centres, so the lowest point is 0.2 - 0.3 = -0.1, inside the ground;
  // with 0.5 it is 0.2, clear of it. At x = 3 both stand outside the zone.
  EXPECT_TRUE(world.checkCapsule({3, 0.2f, 3}, {3, 1.5f, 3}, 0.3f));   // touches the ground
  EXPECT_FALSE(world.checkCapsule({3, 0.5f, 3}, {3, 1.5f, 3}, 0.3f));  // room to stand
}

TEST(PhysicsShape, CapsuleResizedAtRunTime) {
  PhysicsWorld world;
  ColliderDesc desc;
  desc.shape = ColliderShape::capsule(0.5f, 2.0f);
  desc.position = {0, 1, 0};
  const ColliderId capsule = world.createCollider(desc);
  // The ray passes at y = 1.8, through the top cap of the full capsule, which spans y from 0 to 2.
  const auto topHit = [&] { return world.raycast({0, 1.8f, -3}, {0, 0, 1}, 10.0f).has_value(); };
  EXPECT_TRUE(topHit());
  // The new centre is 1 - 0.375 = 0.625 and half the height is 0.625, so the capsule now spans y
  // from 0 to 1.25: the foot stays put and only the top comes down. No step follows, so queries
  // must see the new shape at once.
  ASSERT_TRUE(world.collider(capsule)->setShape(ColliderShape::capsule(0.5f, 1.25f, Axis::Y, {0, -0.375f, 0})));
  EXPECT_FALSE(topHit());
  // A ray through the lower part still hits, so the miss above comes from the lower top and not
  // from a lost collider.
  EXPECT_TRUE(world.raycast({0, 0.5f, -3}, {0, 0, 1}, 10.0f).has_value());
  EXPECT_FLOAT_EQ(world.collider(capsule)->shape().height, 1.25f);
}

}  // namespace
}  // namespace engine
