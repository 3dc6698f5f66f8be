// The mesh cache: bytes and files round-trip, stale and damaged caches lead to a rebuild.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class NavMeshCache : public ::testing::Test {
 protected:
  void SetUp() override {
    built = NavMesh::build(level.vertices, level.indices);
    ASSERT_TRUE(built) << built.error;
    hash = NavMesh::inputHash(level.vertices, level.indices, {});
    folder = fs::path(FIELDFIRE_BINARY_DIR) / "test-output" / "nav-cache" /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    file = (folder / "level.navmesh").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<std::uint8_t> fileBytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeFile(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const test::TestLevel level = test::floorWithBox();
  NavMeshResult built;
  std::uint64_t hash = 0;
  fs::path folder;
  std::string file;
};

const glm::vec3 kFrom{-8.0f, 0.0f, 1.0f}, kTo{8.0f, 0.0f, -1.0f};

TEST_F(NavMeshCache, SavedMeshLoadsBackAndGivesTheSamePath) {
  ASSERT_TRUE(built.mesh->save(file, hash));
  NavCacheLoad loaded = NavMesh::load(file, hash);
  ASSERT_EQ(loaded.status, NavCacheStatus::Loaded) << loaded.error;
  EXPECT_EQ(loaded.mesh->polygonCount(), built.mesh->polygonCount());
  EXPECT_EQ(loaded.mesh->settings().agentRadius, built.mesh->settings().agentRadius);
  const NavPath original = built.mesh->findPath(kFrom, kTo);
  const NavPath again = loaded.mesh->findPath(kFrom, kTo);
  ASSERT_EQ(again.status, NavPathStatus::Complete);
  EXPECT_EQ(again.corners, original.corners);
}

TEST_F(NavMeshCache, HashFollowsGeometryAndSettings) {
  NavMeshSettings wider;
  wider.agentRadius = 0.5f;
  test::TestLevel moved = level;
  moved.vertices[0].y += 0.01f;
  EXPECT_EQ(NavMesh::inputHash(level.vertices, level.indices, {}), hash);
  EXPECT_NE(NavMesh::inputHash(level.vertices, level.indices, wider), hash);
  EXPECT_NE(NavMesh::inputHash(moved.vertices, moved.indices, {}), hash);
}

TEST_F(NavMeshCache, MissingOrStaleCacheAsksForARebuildQuietly) {
  LogCapture log;
  EXPECT_EQ(NavMesh::load(file, hash).status, NavCacheStatus::Missing);
  ASSERT_TRUE(built.mesh->save(file, hash));
  const NavCacheLoad stale = NavMesh::load(file, hash + 1);
  EXPECT_EQ(stale.status, NavCacheStatus::Stale);
  EXPECT_TRUE(stale.needsRebuild());
  EXPECT_TRUE(log.text().empty()) << log.text();
}

TEST_F(NavMeshCache, DamagedCacheIsLoggedAndNeverCrashes) {
  const std::vector<std::uint8_t> good = built.mesh->serialize(hash);
  auto flipped = [&](std::size_t at) {
    std::vector<std::uint8_t> b = good;
    b[at] ^= 0x5a;
    return b;
  };
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"truncated tile", std::vector<std::uint8_t>(good.begin(), good.end() - 100)},
      {"byte flipped in the tile", flipped(good.size() / 2)},
      {"byte flipped in the settings", flipped(30)},
      {"byte flipped in the checksum", flipped(good.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(folder);
    writeFile(c.bytes);
    LogCapture log;
    const NavCacheLoad loaded = NavMesh::load(file, hash);
    EXPECT_EQ(loaded.status, NavCacheStatus::Corrupt);
    EXPECT_TRUE(loaded.needsRebuild());
    EXPECT_TRUE(log.contains("navigation cache " + file + " is damaged")) << log.text();
  }
}

TEST_F(NavMeshCache, LoadOrBuildBuildsOnceThenLoadsAndRepairsADamagedFile) {
  NavMeshResult first = NavMesh::loadOrBuild(file, level.vertices, level.indices);
  ASSERT_TRUE(first) << first.error;
  EXPECT_FALSE(first.fromCache);
  NavMeshResult second = NavMesh::loadOrBuild(file, level.vertices, level.indices);
  ASSERT_TRUE(second) << second.error;
  EXPECT_TRUE(second.fromCache);

  std::vector<std::uint8_t> bytes = fileBytes();
  bytes[bytes.size() / 2] ^= 0xff;
  writeFile(bytes);
  LogCapture log;
  NavMeshResult repaired = NavMesh::loadOrBuild(file, level.vertices, level.indices);
  ASSERT_TRUE(repaired) << repaired.error;
  EXPECT_FALSE(repaired.fromCache);
  EXPECT_TRUE(log.contains("is damaged")) << log.text();
  EXPECT_EQ(NavMesh::load(file, hash).status, NavCacheStatus::Loaded);
  EXPECT_EQ(repaired.mesh->findPath(kFrom, kTo).corners, first.mesh->findPath(kFrom, kTo).corners);
}

}  // namespace
}  // namespace engine
