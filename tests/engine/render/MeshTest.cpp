// Generated primitives, merged meshes and generated textures.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextureGen.h"

namespace engine {
namespace {

// Every triangle's winding agrees with its vertex normals, and (for closed convex shapes)
// points away from the middle.
void expectOutwardWinding(const MeshData& m, bool closed) {
  // A fatal assertion here leaves only this helper, and the calling test carries on. The validity
  // check comes first because the loops below index vertices without any bounds check of their
  // own.
  ASSERT_EQ(m.validate(), "");
  ASSERT_GT(m.triangleCount(), 0u);
  glm::vec3 middle(0.0f);
  // The mean of all vertices lies inside any convex shape, even when vertices are repeated along
  // seams and pull it to one side.
  for (const Vertex& v : m.vertices) middle += v.position / static_cast<float>(m.vertices.size());
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
    // (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the area, so zero means a collapsed
    // triangle.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
    // Only the sign matters, so the normals are summed without normalising. On a curved surface
    // they differ from the flat face direction, which is why equality is not asked for.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    if (closed) {
      const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
      // This catches a mesh whose winding and normals are both turned inwards, since those two
      // still agree with each other and pass the check above.
      EXPECT_GT(glm::dot(face, centroid - middle), 0.0f) << "triangle " << i / 3;
    }
  }
}

// The mesh is built by a callable, so construction happens inside the running test. Flat shapes
// set closed to false: their middle lies in their own plane, and the outward product would be
// exactly 0.
struct Primitive {
  const char* name;
  std::function<MeshData()> make;
  bool closed;
  glm::vec3 size;  // expected bounds
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

TEST_P(Primitives, AreSoundAndWoundOutwards) {
  const MeshData m = GetParam().make();
  expectOutwardWinding(m, GetParam().closed);
  const MeshBounds b = m.bounds();
  const glm::vec3 size = b.max - b.min;
  // Axis k is streamed on failure, so 0, 1 or 2 tells which dimension is off. A flat shape has a
  // zero extent on one axis and goes through the same comparison.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], GetParam().size[k], 1e-3f) << k;
  for (const Vertex& v : m.vertices) {
    EXPECT_TRUE(v.uv.x >= -1e-4f && v.uv.x <= 1.0001f && v.uv.y >= -1e-4f && v.uv.y <= 1.0001f);
  }
}

// A ring reaches its full width on both axes only with vertices at all four quarter points, so the
// segment counts of 12 and 16 are multiples of four. Ten segments would miss two of those points
// and fall short of the expected size.
INSTANTIATE_TEST_SUITE_P(
    All, Primitives,
    ::testing::Values(Primitive{"box", [] { return makeBox({2, 1, 3}); }, true, {2, 1, 3}},
                      Primitive{"sphere", [] { return makeSphere(0.5f, 16, 10); }, true, {1, 1, 1}},
                      Primitive{"capsule", [] { return makeCapsule(0.5f, 3.0f, 12, 8); }, true, {1, 3, 1}},
                      Primitive{"cylinder", [] { return makeCylinder(0.5f, 2.0f, 12); }, true, {1, 2, 1}},
                      Primitive{"cone", [] { return makeCone(1.0f, 2.0f, 12); }, true, {2, 2, 2}},
                      Primitive{"wedge", [] { return makeWedge({1, 1, 2}); }, true, {1, 1, 2}},
                      Primitive{"plane", [] { return makePlane({4, 6}, 3); }, false, {4, 0, 6}},
                      Primitive{"quad", [] { return makeQuad({2, 1}); }, false, {2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, FlatFacesPointWhereTheyAreDocumented) {
  // The loop's range binds to a member of the returned mesh, which keeps that temporary alive
  // until the loop ends. The normals are compared exactly, so they have to be unit vectors without
  // rounding.
  for (const Vertex& v : makePlane({1, 1}, 2).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  for (const Vertex& v : makeQuad().vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
  // Degenerate requests are clamped, not crashed on.
  EXPECT_EQ(makeSphere(1.0f, 0, 0).validate(), "");
  // Two caps of radius 1 need a height of 2, so 0.5 would leave a straight section of -1.5. Only
  // validity is asserted, not the resulting size.
  EXPECT_EQ(makeCapsule(1.0f, 0.5f).validate(), "");  // shorter than its caps
}

TEST(MeshBuilder, MergesPartsPerKeyWithTransformsAndOffsets) {
  MeshBuilder builder;
  const MeshData box = makeBox();
  // Key 7 goes in before key 3, so the order check at the end cannot pass through insertion order
  // alone.
  builder.add(7, box, glm::translate(glm::mat4(1.0f), {10, 0, 0}));
  builder.add(7, box, glm::scale(glm::mat4(1.0f), {2, 4, 2}));
  builder.add(3, makeSphere(), glm::mat4(1.0f));
  ASSERT_EQ(builder.groupCount(), 2u);
  const MeshData* walls = builder.find(7);
  ASSERT_NE(walls, nullptr);
  // Both counts double because parts are appended without sharing vertices. The second part's
  // indices must therefore be shifted by the first part's vertex count.
  EXPECT_EQ(walls->vertices.size(), 2 * box.vertices.size());
  EXPECT_EQ(walls->indices.size(), 2 * box.indices.size());
  // Two boxes in one group are not convex: their common middle is near x = 5, and the facing sides
  // of the boxes point towards it. Only the agreement of winding and normals can be checked.
  expectOutwardWinding(*walls, false);
  const MeshBounds b = walls->bounds();
  // The largest x comes from the moved box, 10 + 0.5, against 0.5 * 2 = 1 for the scaled one. The
  // largest y comes from the scaled box, 0.5 * 4 = 2.
  EXPECT_NEAR(b.max.x, 10.5f, 1e-5f);
  EXPECT_NEAR(b.max.y, 2.0f, 1e-5f);
  // Taking the groups empties the builder, so the pointer obtained from find is not used after
  // this. The groups come out in ascending key order.
  auto groups = builder.take();
  EXPECT_TRUE(builder.empty());
  EXPECT_EQ(groups.begin()->first, 3u);
}

TEST(MeshBuilder, MirroredPartsStayOutwardAndWorldUvsKeepOneScale) {
  MeshBuilder builder;
  // A scale of -1 on one axis has a negative determinant and reverses every triangle, so the
  // builder has to swap the index order to keep faces outward.
  builder.add(0, makeBox(), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
  expectOutwardWinding(*builder.find(0), true);

  // Two walls of different length: with world mapping the texture repeats per metre on both.
  MeshBuilder world;
  // The factor 0.5 is repeats per metre: a wall 2 m long spans 1 in u and one of 8 m spans 4.
  // Box-local mapping would give both the same span.
  const MeshPartOptions perMetre{{255, 255, 255, 255}, UvMapping::World, 0.5f};
  world.add(0, makeBox(), glm::scale(glm::mat4(1.0f), {2, 1, 1}), perMetre);
  world.add(1, makeBox(), glm::scale(glm::mat4(1.0f), {8, 1, 1}), perMetre);
  // Measures the u range on the side facing -Z only, as other sides can map u along another axis.
  // Without a matching vertex the result is -2e9, which fails both expectations.
  const auto uSpan = [](const MeshData& m) {
    float lo = 1e9f, hi = -1e9f;
    for (const Vertex& v : m.vertices) {
      if (v.normal.z < -0.5f) {
        lo = std::min(lo, v.uv.x);
        hi = std::max(hi, v.uv.x);
      }
    }
    return hi - lo;
  };
  EXPECT_NEAR(uSpan(*world.find(0)), 1.0f, 1e-4f);
  EXPECT_NEAR(uSpan(*world.find(1)), 4.0f, 1e-4f);
}

TEST(MeshBuilder, SkipsBrokenPartsWithAMessage) {
  LogCapture log;
  MeshBuilder builder;
  // Zero scale on x flattens the box to a sheet, so its transform has no inverse.
  builder.add(0, makeBox(), glm::scale(glm::mat4(1.0f), {0, 1, 1}));
  glm::mat4 nan(1.0f);
  // Matrices are column-major, so [3][0] is the x translation and the rotation part stays valid.
  nan[3][0] = std::nanf("");
  builder.add(0, makeBox(), nan);
  MeshData bad = makeBox();
  // Three indices are added so that the total stays a multiple of three, and only the range of 999
  // is wrong.
  bad.indices.push_back(999);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  builder.add(1, bad, glm::mat4(1.0f));
  // Rejected parts do not leave an empty group behind, so the lookup gives null. For key 1 just
  // the bad triangle is dropped and the rest of the box is kept.
  EXPECT_EQ(builder.find(0), nullptr);
  EXPECT_EQ(builder.find(1)->indices.size(), makeBox().indices.size());
  EXPECT_TRUE(log.contains("degenerate or non-finite"));
  EXPECT_TRUE(log.contains("out of range"));
}

TEST(TextureGen, SurfacesTileSeamlesslyAndSpritesHaveSoftEdges) {
  const auto seam = [](const Image& img) {
    // Largest jump across the wrap edge against the largest jump inside the image.
    float across = 0.0f, inside = 0.0f;
    // Column 0 is compared with the last column because these become neighbours when the texture
    // repeats. The differences cover alpha as well as colour.
    for (int y = 0; y < img.height; ++y) {
      across = std::max(across, glm::length(img.color(0, y) - img.color(img.width - 1, y)));
      for (int x = 1; x < img.width; ++x) {
        inside = std::max(inside, glm::length(img.color(x, y) - img.color(x - 1, y)));
      }
    }
    return std::pair(across, inside);
  };
  for (const Image& img : {makeNoiseImage(64, glm::vec4(0.5f), 0.4f, 4, 1), makeSandImage(64, 2),
                           makeSnowImage(64, 3), makeConcreteImage(64, 4)}) {
    // The limit is relative to each image: a grainy texture may jump at the seam as much as it
    // does between its own neighbouring pixels, while a smooth one may not.
    const auto [across, inside] = seam(img);
    EXPECT_LE(across, inside + 1e-3f);
  }
  const Image checker = makeCheckerImage(8, 2, glm::vec4(1), glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(checker.color(0, 0), glm::vec4(1));
  EXPECT_EQ(checker.color(7, 0), glm::vec4(0, 0, 0, 1));

  const Image button = makeRoundedRectSprite(64, 32, 12.0f);
  // With a corner radius of 12 the arc's centre is at (12, 12), about 16 pixels from the corner
  // pixel, so that pixel lies well outside and is fully transparent.
  EXPECT_EQ(button.color(0, 0).a, 0.0f);
  EXPECT_EQ(button.color(32, 16).a, 1.0f);
  EXPECT_EQ(button.color(32, 0).a, 1.0f);  // straight edge runs to the border
  const Image ring = makeCircleSprite(64, 6.0f);
  // The centre must be empty, while (32, 2) is about 29.5 pixels from it and so lies close to the
  // rim, whose radius is 32.
  EXPECT_EQ(ring.color(32, 32).a, 0.0f);
  EXPECT_EQ(ring.color(32, 2).a, 1.0f);
}

}  // namespace
}  // namespace engine
