#pragma once
// The real program, headless, with the front end's scenes: the application with the services,
// gameplay and front-end types and the services' boot step (or, for a gameplay scene, every
// subsystem), a fresh data folder, and helpers that tap buttons through input and hit testing
// as a player's finger would.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "enemies/EnemyTypes.h"
#include "frontend/FrontendTypes.h"
#include "gameplay/GameController.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/Globals.h"
#include "player/PlayerTypes.h"
#include "player/WeaponTypes.h"
#include "services/ServicesSetup.h"

namespace frontend_test {

inline std::filesystem::path freshDir(const char* what = "data") {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("fieldfire-frontend-" + std::string(what) + "-" + std::to_string(::getpid()) + "-" +
              std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

inline void registerTypes(engine::World& world) {
  registerServiceTypes(world);
  registerGameplayTypes(world);
  registerFrontendTypes(world);
}

/// Every subsystem, for tests that play a gameplay scene with its player and soldiers.
inline void registerWholeGame(engine::World& world) {
  registerTypes(world);
  registerPlayerTypes(world);
  registerWeaponTypes(world);
  registerEnemyTypes(world);
}

inline void bootWholeGame(engine::Application& app) {
  bootServices(app);
  bootPlayer(app);
}

/// Which of the game's subsystems the program is made with.
enum class Subsystems { FrontEnd, WholeGame };

class FrontendApp {
 public:
  /// The program with no scene loaded yet; the store can be prepared first.
  explicit FrontendApp(std::filesystem::path dataDir, Subsystems subsystems = Subsystems::FrontEnd)
      : dir_(std::move(dataDir)) {
    Globals::resetForNewRun();
    GameController::survivalLevelNo = 0;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir_.string();
    const bool whole = subsystems == Subsystems::WholeGame;
    app_ = std::make_unique<engine::Application>(
        options, engine::Application::Game{whole ? registerWholeGame : registerTypes,
                                           whole ? bootWholeGame : bootServices, {}});
  }

  engine::World& world() { return app_->world(); }
  engine::KeyValueStore& store() { return app_->store(); }
  engine::Application& app() { return *app_; }

  /// Loads a scene as the program's first scene and runs its first frame.
  void load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(app_->loadFirstScene(scene, error)) << error;
    app_->frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->frame();
  }
  /// Frames of 1/60 s for this many seconds.
  void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
  /// The main menu as a returning player sees it: past the welcome gift, the first-run hints and
  /// the rate-us reminder, its opening moves over.
  void loadMenuAsReturningPlayer() {
    store().setInt("StartCashAwarded", 1);
    store().setInt("isPlayedOnce", 1);
    store().setInt("isRated", 1);
    store().setInt("FirstTime", 0);
    store().setInt("UserFirstTime", 0);
    load("MainMenu");
    wait(2.1);
  }
  /// A tap at the centre of the button at this path (nothing happens on a hidden or unusable one).
  void tap(const std::string& path) {
    std::string error;
    ASSERT_TRUE(app_->scenarioHooks().click(path, error)) << error;
  }
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = world().find(path, true);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return *o;
  }
  template <class T>
  T& at(const std::string& path) {
    T* c = object(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path << " lacks the component";
    return *c;
  }
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Application> app_;
};

/// A fresh data folder for one test, removed at its end.
struct DataDir {
  std::filesystem::path path = freshDir();
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

/// The game's content with extra scene files beside the real ones (stand-ins for scenes that a
/// test loads but that are not the front end's), used by every world made while it lives.
class ContentWithScenes {
 public:
  explicit ContentWithScenes(std::initializer_list<const char*> extraScenes) {
    const std::filesystem::path real = engine::defaultContentRoot();
    for (const auto& entry : std::filesystem::directory_iterator(real))
      if (entry.path().filename() != "scenes")
        std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    std::filesystem::create_directories(root_ / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(real / "scenes"))
      std::filesystem::create_symlink(entry.path(), root_ / "scenes" / entry.path().filename());
    for (const char* name : extraScenes) {
      // A stand-in replaces the link, never the real file behind it.
      std::filesystem::remove(root_ / "scenes" / (std::string(name) + ".json"));
      std::ofstream(root_ / "scenes" / (std::string(name) + ".json"))
          << R"({ "name": ")" << name << R"(", "objects": [ { "name": "Stand-in" } ] })";
    }
    ::setenv("FIELDFIRE_CONTENT", root_.c_str(), 1);
  }
  ~ContentWithScenes() {
    ::unsetenv("FIELDFIRE_CONTENT");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::filesystem::path root_ = [] {
    auto dir = freshDir("content");
    std::filesystem::create_directories(dir);
    return dir;
  }();
};

}  // namespace frontend_test
