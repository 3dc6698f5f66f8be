// The mesh cache: bytes and files round-trip, stale and damaged caches lead to a rebuild.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Exercises the navigation cache from bytes in memory up to a file that is loaded or rebuilt on
// demand. Before a test runs, the fixture builds one mesh from the standard level, hashes the same
// input with default settings and clears a folder named after the test. Simple damage is written
// to the file and read with load, which must report it. Crafted tiles get a recomputed checksum,
// so they reach the checks on the tile itself, and go through loadOrBuild, which must log, rebuild
// and rewrite the file.
class NavMeshCache : public ::testing::Test {
 protected:
  void SetUp() override {
    built = NavMesh::build(level.vertices, level.indices);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
    // built.mesh without checking it.
    ASSERT_TRUE(built) << built.error;
    // The empty settings must match those of the build above, as tests compare this hash with
    // files written by loadOrBuild under its defaults.
    hash = NavMesh::inputHash(level.vertices, level.indices, {});
    folder = fs::path(FIELDFIRE_BINARY_DIR) / "test-output" / "nav-cache" /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted run may have left. The folder is not created again, so save and
    // loadOrBuild have to make it themselves.
    fs::remove_all(folder);
    file = (folder / "level.navmesh").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // The braces pick the iterator-range constructor, since stream iterators do not convert to
  // bytes. A file that cannot be opened gives an empty vector.
  std::vector<std::uint8_t> fileBytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Needs the folder to exist. The stream closes on return, so the bytes are on file before a
  // following load reads them.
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

// The straight line between them runs through the middle of the box, so the path has to bend and
// its corners say something about the mesh.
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
  // Exact equality, with no tolerance: the loaded mesh must lead the query to the same floats.
  EXPECT_EQ(again.corners, original.corners);
}

TEST_F(NavMeshCache, HashFollowsGeometryAndSettings) {
  NavMeshSettings wider;
  wider.agentRadius = 0.5f;
  test::TestLevel moved = level;
  // One centimetre on a single vertex is enough to demand a different hash.
  moved.vertices[0].y += 0.01f;
  EXPECT_EQ(NavMesh::inputHash(level.vertices, level.indices, {}), hash);
  EXPECT_NE(NavMesh::inputHash(level.vertices, level.indices, wider), hash);
  EXPECT_NE(NavMesh::inputHash(moved.vertices, moved.indices, {}), hash);
}

TEST_F(NavMeshCache, MissingOrStaleCacheAsksForARebuildQuietly) {
  LogCapture log;
  EXPECT_EQ(NavMesh::load(file, hash).status, NavCacheStatus::Missing);
  ASSERT_TRUE(built.mesh->save(file, hash));
  // A hash one off stands for a level or settings changed since the file was saved.
  const NavCacheLoad stale = NavMesh::load(file, hash + 1);
  EXPECT_EQ(stale.status, NavCacheStatus::Stale);
  EXPECT_TRUE(stale.needsRebuild());
  // A missing or outdated cache is an ordinary event, so neither load may write to the log.
  EXPECT_TRUE(log.text().empty()) << log.text();
}

TEST_F(NavMeshCache, DamagedCacheIsLoggedAndNeverCrashes) {
  const std::vector<std::uint8_t> good = built.mesh->serialize(hash);
  // Works on a copy, so good stays whole for the next case. Xor with a non-zero mask is certain to
  // change the byte.
  auto flipped = [&](std::size_t at) {
    std::vector<std::uint8_t> b = good;
    b[at] ^= 0x5a;
    return b;
  };
  // The 20-byte case ends inside the fixed fields, which take 56 bytes. Cutting 100 bytes takes
  // the 8-byte checksum and 92 bytes of tile. Byte 30 lies in the 32-byte block from 24 to 55, and
  // the last byte belongs to the checksum.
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
    // writeFile does not create folders, and SetUp left none.
    fs::create_directories(folder);
    writeFile(c.bytes);
    // A fresh capture for each case, so a message from an earlier one cannot satisfy the check.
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
  // Same file, level and settings as the first call, so this one must find the cache that call
  // wrote.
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
  // Loading with the original hash shows that the rebuild also replaced the damaged file.
  EXPECT_EQ(NavMesh::load(file, hash).status, NavCacheStatus::Loaded);
  EXPECT_EQ(repaired.mesh->findPath(kFrom, kTo).corners, first.mesh->findPath(kFrom, kTo).corners);
}

/// The cache file's layout as a crafter sees it: the fixed fields, the tile's size, the tile,
/// and an FNV-1a checksum of all that precedes it, which anyone can recompute.
constexpr std::size_t kTileSizeAt = 8 + 4 + 4 + 8 + 8 * 4;
// The size field starts at 8 + 4 + 4 + 8 + 32 = 56 and takes 4 bytes, so the tile starts at 60.
constexpr std::size_t kTileAt = kTileSizeAt + 4;

// Xor comes before the multiply, and the product wraps modulo 2^64 as the hash expects. It has to
// agree with the checksum NavMesh computes, or crafted files would be refused for their sum before
// the tile is looked at.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

// Overwrites four existing bytes, lowest first: 0x01020304 is stored as 04 03 02 01.
void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// A tile edited in place: its bytes, and where Detour's sections sit in them.
struct Tile {
  std::vector<std::uint8_t> bytes;
  // Byte offsets from the start of the tile, taken before any edit. An edit that removes bytes
  // leaves the offsets behind it out of date.
  std::size_t polys = 0, links = 0, detailMeshes = 0, detailTris = 0, bvTree = 0;
  int polyCount = 0, bvNodeCount = 0;

  template <class T>
  T get(std::size_t at) const {
    T v;
    // Copying avoids reading a T through a byte pointer, which may be misaligned. The caller keeps
    // at + sizeof(T) within the bytes.
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
  }
  template <class T>
  void set(std::size_t at, const T& v) { std::memcpy(bytes.data() + at, &v, sizeof v); }
  // Rewrites one header field, chosen by member pointer, and leaves the sections alone, so the
  // header can be made to disagree with the data.
  void header(int dtMeshHeader::*field, int value) {
    dtMeshHeader h = get<dtMeshHeader>(0);
    h.*field = value;
    set(0, h);
  }
  dtPoly poly(int i) const { return get<dtPoly>(polys + sizeof(dtPoly) * static_cast<std::size_t>(i)); }
  void setPoly(int i, const dtPoly& p) { set(polys + sizeof(dtPoly) * static_cast<std::size_t>(i), p); }
  // Gives an offset for get and set, unlike poly, which returns a copy.
  std::size_t bvNode(int i) const { return bvTree + sizeof(dtBVNode) * static_cast<std::size_t>(i); }
};

TEST_F(NavMeshCache, CraftedTileWithAGoodChecksumIsRebuiltWithALogLine) {
  const std::vector<std::uint8_t> good = built.mesh->serialize(hash);
  // Where the sections lie, from the tile Detour unpacked (the cache holds the same bytes).
  const dtMeshTile* unpacked = built.mesh->detour().getTile(0);
  ASSERT_NE(unpacked, nullptr);
  // Without a tree there would be no address to turn into an offset below.
  ASSERT_NE(unpacked->bvTree, nullptr);
  const auto offsetOf = [&](const void* p) {
    return static_cast<std::size_t>(static_cast<const unsigned char*>(p) - unpacked->data);
  };
  Tile original;
  original.bytes.assign(good.begin() + kTileAt, good.end() - 8);
  // Checks the layout constants against Detour: dropping 60 bytes in front and 8 behind must leave
  // exactly one tile.
  ASSERT_EQ(original.bytes.size(), static_cast<std::size_t>(unpacked->dataSize));
  original.polys = offsetOf(unpacked->polys);
  original.links = offsetOf(unpacked->links);
  original.detailMeshes = offsetOf(unpacked->detailMeshes);
  original.detailTris = offsetOf(unpacked->detailTris);
  original.bvTree = offsetOf(unpacked->bvTree);
  original.polyCount = unpacked->header->polyCount;
  original.bvNodeCount = unpacked->header->bvNodeCount;
  ASSERT_GT(original.polyCount, 1);

  const int huge = std::numeric_limits<int>::max();
  // In the wrapping cases a detail triangle takes 4 bytes and a tree node 16, so 2^30 or 2^28 more
  // of them add exactly 2^32 bytes, which is 0 in 32 bits.
  const struct {
    const char* name;
    std::function<void(Tile&)> edit;
  } cases[] = {
      {"polyCount one more", [](Tile& t) { t.header(&dtMeshHeader::polyCount, t.polyCount + 1); }},
      {"vertCount huge", [&](Tile& t) { t.header(&dtMeshHeader::vertCount, huge); }},
      {"maxLinkCount huge", [&](Tile& t) { t.header(&dtMeshHeader::maxLinkCount, huge); }},
      // Counts whose section sizes wrap to the very same 32 bits: a size summed in ints agrees.
      {"detailTriCount 2^30 more",
       [](Tile& t) { t.header(&dtMeshHeader::detailTriCount, t.get<dtMeshHeader>(0).detailTriCount + (1 << 30)); }},
      {"bvNodeCount 2^28 more",
       [](Tile& t) { t.header(&dtMeshHeader::bvNodeCount, t.bvNodeCount + (1 << 28)); }},
      {"negative detailTriCount", [](Tile& t) { t.header(&dtMeshHeader::detailTriCount, -4); }},
      {"no links at all (the links' bytes taken out too)",
       [](Tile& t) {
         const auto linkBytes = static_cast<std::ptrdiff_t>(sizeof(dtLink)) * t.get<dtMeshHeader>(0).maxLinkCount;
         const auto from = t.bytes.begin() + static_cast<std::ptrdiff_t>(t.links);
         // Taking the bytes out keeps the tile's length in step with a link count of 0, so a size
         // check alone finds nothing wrong. The count is cleared afterwards because linkBytes is
         // computed from it.
         t.bytes.erase(from, from + linkBytes);
         t.header(&dtMeshHeader::maxLinkCount, 0);
       }},
      {"tile cut short", [](Tile& t) { t.bytes.resize(t.bytes.size() - 64); }},
      {"tile shorter than its header", [](Tile& t) { t.bytes.resize(16); }},
      {"wrong magic", [](Tile& t) { t.header(&dtMeshHeader::magic, 0x12345678); }},
      {"wrong version", [](Tile& t) { t.header(&dtMeshHeader::version, DT_NAVMESH_VERSION + 1); }},
      {"polygon corner past the vertices",
       [](Tile& t) {
         dtPoly p = t.poly(0);
         p.verts[1] = 60000;
         t.setPoly(0, p);
       }},
      {"polygon of 200 corners",
       [](Tile& t) {
         dtPoly p = t.poly(0);
         // Detour allows 6 corners per polygon, but the field is one byte and can hold 200.
         p.vertCount = 200;
         t.setPoly(0, p);
       }},
      {"neighbour past the polygons",
       [](Tile& t) {
         dtPoly p = t.poly(t.polyCount - 1);
         // Detour stores a neighbour as its index plus one, with the top bit marking tile borders.
         // This is the largest value without that bit and names polygon 32766.
         p.neis[0] = 0x7fff;
         t.setPoly(t.polyCount - 1, p);
       }},
      {"detail triangles past the detail mesh",
       [](Tile& t) {
         dtPolyDetail d = t.get<dtPolyDetail>(t.detailMeshes);
         // At 4 bytes per triangle this base is 2^32 bytes in, which 32-bit arithmetic would fold
         // back to 0.
         d.triBase = 1u << 30;
         t.set(t.detailMeshes, d);
       }},
      {"detail mesh without triangles",
       [](Tile& t) {
         dtPolyDetail d = t.get<dtPolyDetail>(t.detailMeshes);
         d.triCount = 0;
         t.set(t.detailMeshes, d);
       }},
      {"a vertex far past any level (finite, but beyond Detour's reach)",
       [](Tile& t) {
         const std::size_t verts = sizeof(dtMeshHeader);
         // Vertices follow the header, so this is the first one's x. It passes a finite test, yet
         // its square, 9e60, overflows a float.
         t.set(verts, 3.0e30f);
       }},
      {"detail triangles without a boundary edge",
       [](Tile& t) {
         const dtPolyDetail d = t.get<dtPolyDetail>(t.detailMeshes);
         // A detail triangle is three corner bytes and a byte of edge flags. Zeroing the fourth
         // leaves the first polygon with no edge marked as boundary.
         for (unsigned i = 0; i < d.triCount; ++i) t.bytes[t.detailTris + (d.triBase + i) * 4 + 3] = 0;
       }},
      {"bounding-volume leaf past the polygons",
       [](Tile& t) {
         for (int i = 0; i < t.bvNodeCount; ++i)
           if (dtBVNode n = t.get<dtBVNode>(t.bvNode(i)); n.i >= 0) {
             // A leaf holds a polygon index of zero or more, and inner nodes hold a negative skip
             // distance. Only the first leaf is changed.
             n.i = 1 << 20;
             t.set(t.bvNode(i), n);
             return;
           }
       }},
      {"bounding-volume escape past the tree",
       [](Tile& t) {
         dtBVNode root = t.get<dtBVNode>(t.bvNode(0));
         // The skip distance is found by negating this value, and the smallest int has no positive
         // counterpart.
         root.i = std::numeric_limits<int>::min();
         t.set(t.bvNode(0), root);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tile tile = original;
    c.edit(tile);
    std::vector<std::uint8_t> crafted(good.begin(), good.begin() + kTileAt);
    // The size field follows the edited tile, even a shortened one, so only the tile's contents
    // can give the file away.
    putU32(crafted, kTileSizeAt, static_cast<std::uint32_t>(tile.bytes.size()));
    crafted.insert(crafted.end(), tile.bytes.begin(), tile.bytes.end());
    // Summed after the size and tile are in place, then appended lowest byte first.
    const std::uint64_t sum = fnv1a(crafted);
    for (int i = 0; i < 8; ++i) crafted.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    fs::create_directories(folder);
    writeFile(crafted);

    LogCapture log;
    NavMeshResult again = NavMesh::loadOrBuild(file, level.vertices, level.indices);
    ASSERT_TRUE(again) << again.error;
    EXPECT_FALSE(again.fromCache);
    EXPECT_TRUE(log.contains("navigation cache " + file + " is damaged")) << log.text();
    // One newline means one log line, whichever check refused the tile.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_EQ(again.mesh->findPath(kFrom, kTo).status, NavPathStatus::Complete);
    EXPECT_EQ(NavMesh::load(file, hash).status, NavCacheStatus::Loaded) << "the cache was rewritten";
  }
}

}  // namespace
}  // namespace engine
