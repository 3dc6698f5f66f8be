// The navigation meshes the build ships beside the content: a fresh install (an empty data
// folder) loads every built-in scene's mesh from them instead of building it, and a shipped mesh
// not built from the scene's inputs is left aside with a log line and the mesh built as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

namespace fs = std::filesystem;

// One scene to open, with the level and survival chapter that decide what it holds.
struct Load {
  const char* scene;
  int level;
  int survivalChapter;  // 0: not a survival run
};

// Must run before the scene is loaded, so the mode and chapter are already in the store when it
// comes up.
void prepare(classic_test::ClassicScene& scene, const Load& how) {
  if (how.survivalChapter == 0) return;
  scene.store().setString("GameMode", "Survival");
  scene.store().setInt("SurvivalChapter", how.survivalChapter);
}

// An existing but empty folder counts as nothing written.
bool cacheWritten(classic_test::ClassicScene& scene) {
  std::error_code ec;
  return fs::exists(fs::path(scene.app().dataDir()) / "navcache", ec) && !fs::is_empty(fs::path(scene.app().dataDir()) / "navcache", ec);
}

class ShippedNavMeshes : public ::testing::TestWithParam<Load> {};

TEST_P(ShippedNavMeshes, AFreshInstallLoadsTheSceneWithoutBuildingItsMesh) {
  const Load how = GetParam();
  classic_test::ClassicScene scene(how.level);
  prepare(scene, how);
  scene.load(how.scene);
  auto* nav = scene.world().service<engine::NavLayer>();
  ASSERT_TRUE(nav && nav->mesh());
  // The origin, the build count and the empty cache folder check the same promise from three
  // sides: a mesh built and then stored would fail all of them.
  EXPECT_EQ(nav->origin(), engine::NavMeshOrigin::Shipped) << how.scene << " level " << how.level;
  EXPECT_EQ(nav->meshesBuilt(), 0);
  EXPECT_FALSE(cacheWritten(scene)) << "a mesh was built into the data folder";
  EXPECT_GT(nav->mesh()->polygonCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltInScenes, ShippedNavMeshes,
                         ::testing::Values(Load{"GameplayClassic", 1, 0}, Load{"GameplayClassic", 4, 0},
                                           Load{"GameplayClassic", 12, 0}, Load{"GameplayNewSnow", 5, 0},
                                           Load{"GameplayNewSnow", 7, 0}, Load{"GameplayGroundSurvival", 1, 1},
                                           Load{"GameplayGroundSurvival", 1, 2},
                                           Load{"GameplayGroundSurvival", 1, 3}, Load{"EnemyRange", 1, 0}),
                         [](const ::testing::TestParamInfo<Load>& info) {
                           // Test names must be unique and made of letters and digits. The
                           // survival rows share level 1, so they are told apart by chapter, as in
                           // GameplayGroundSurvivalChapter2; the others read like
                           // GameplayClassicLevel12.
                           const Load& l = info.param;
                           return std::string(l.scene) + (l.survivalChapter ? "Chapter" + std::to_string(l.survivalChapter)
                                                                            : "Level" + std::to_string(l.level));
                         });

/// Points the program at another folder of built content while alive.
class BuiltContent {
 public:
  // Creates the navmesh folder at once, because the test writes its file there before any scene is
  // loaded.
  explicit BuiltContent(const fs::path& root) : root_(root) {
    fs::create_directories(root_ / "navmesh");
    ::setenv("FIELDFIRE_BUILT_CONTENT", root_.c_str(), 1);
  }
  ~BuiltContent() {
    ::unsetenv("FIELDFIRE_BUILT_CONTENT");
    // The error code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path mesh(const std::string& name) const { return root_ / "navmesh" / (name + ".navmesh"); }

 private:
  fs::path root_;
};

TEST(ShippedNavMesh, OneNotBuiltFromTheSceneIsLeftAsideAndTheMeshBuilt) {
  // Looked up before any BuiltContent exists, so it names the build's real folder and not the
  // substitute one.
  const fs::path shipped = fs::path(engine::shippedNavDir()) / "GameplayClassic.navmesh";
  ASSERT_TRUE(fs::exists(shipped)) << "the build shipped no " << shipped;
  struct Case {
    const char* what;
    void (*write)(const fs::path& real, const fs::path& target);
    const char* logged;
  };
  // The first file is well formed but belongs to GameplayClassic, the second cannot be read as a
  // mesh at all. Each must give its own log message, yet both end in a normal build.
  const Case cases[] = {
      {"another scene's mesh under its name", [](const fs::path& real, const fs::path& target) { fs::copy_file(real, target); },
       "no mesh shipped in"},
      {"a damaged file", [](const fs::path&, const fs::path& target) { std::ofstream(target) << "not a mesh"; },
       "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the scene, so it is destroyed after it and the substitute folder lasts as
    // long as the scene does.
    BuiltContent built(classic_test::freshDir());
    // Saved under EnemyRange, the scene loaded below, so the loader finds a file by that name and
    // has to judge its contents.
    c.write(shipped, built.mesh("EnemyRange"));
    // Starts before the load, which is when the mesh is rejected and the line logged.
    engine::LogCapture log;
    classic_test::ClassicScene scene(1);
    scene.load("EnemyRange");
    auto* nav = scene.world().service<engine::NavLayer>();
    ASSERT_TRUE(nav && nav->mesh());
    EXPECT_EQ(nav->origin(), engine::NavMeshOrigin::Built);
    EXPECT_EQ(nav->meshesBuilt(), 1);
    EXPECT_TRUE(log.contains(c.logged)) << log.text();
    EXPECT_TRUE(log.contains("navigation mesh of scene \"EnemyRange\"")) << log.text();
    // The rebuilt mesh is stored in the data folder, the reverse of what a shipped mesh leaves
    // behind.
    EXPECT_TRUE(cacheWritten(scene));
    EXPECT_GT(nav->mesh()->polygonCount(), 0);
  }
}

}  // namespace
