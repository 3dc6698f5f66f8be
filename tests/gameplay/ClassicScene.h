#pragma once
// "GameplayClassic" as the program loads it, headless: the real application with every game
// type, a fresh data folder, the chosen campaign level, and helpers that tap buttons through
// input and hit testing as a finger would and run whole frames.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/store/KeyValueStore.h"
#include "enemies/EnemyTypes.h"
#include "gameplay/GameController.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "player/PlayerTypes.h"
#include "player/WeaponTypes.h"
#include "services/ServicesSetup.h"

namespace classic_test {

inline std::filesystem::path freshDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("fieldfire-classic-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

inline void registerTypes(engine::World& world) {
  registerServiceTypes(world);
  registerGameplayTypes(world);
  registerPlayerTypes(world);
  registerWeaponTypes(world);
  registerEnemyTypes(world);
}

inline void boot(engine::Application& app) {
  bootServices(app);
  bootPlayer(app);
}

class ClassicScene {
 public:
  /// The scene with `level` chosen; `prepare` may fill the store before the scene loads.
  explicit ClassicScene(int level, const std::function<void(engine::KeyValueStore&)>& prepare = {}) {
    Globals::resetForNewRun();
    Globals::currentLevelNumber = level;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir_.string();
    app_ = std::make_unique<engine::Application>(options, engine::Application::Game{registerTypes, boot, {}});
    if (prepare) prepare(app_->store());
    std::string error;
    EXPECT_TRUE(app_->loadFirstScene("GameplayClassic", error)) << error;
    app_->frame();
  }
  ~ClassicScene() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::World& world() { return app_->world(); }
  engine::KeyValueStore& store() { return app_->store(); }
  GameController& gc() { return *GameController::instance.get(); }
  LevelController& level() { return *gc().level.get(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->frame();
  }
  /// Frames of the program's headless frame time for this many seconds of real time.
  void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
  /// A tap at the centre of the button at this path (nothing happens on a hidden or unusable one).
  void tap(const std::string& path) {
    std::string error;
    ASSERT_TRUE(app_->scenarioHooks().click(path, error)) << error;
  }
  /// A finger held on the button at this path for this many seconds, then lifted.
  void hold(const std::string& path, double seconds) {
    engine::ui::UiSystem* ui = world().system<engine::ui::UiSystem>();
    ASSERT_NE(ui, nullptr);
    const auto rect = ui->rectOf(object(path));
    ASSERT_TRUE(rect.has_value()) << path << " is not on a canvas";
    const glm::vec2 c = rect->center();
    std::string error;
    ASSERT_TRUE(app_->scenarioHooks().touch({{"down", {c.x, c.y}}, {"finger", 5}}, error)) << error;
    wait(seconds);
    ASSERT_TRUE(app_->scenarioHooks().touch({{"up", true}, {"finger", 5}}, error)) << error;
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
  /// Past the level-start screen, with the HUD up and the first gun drawn.
  void startMission() {
    wait(0.9);
    tap("HUD/LevelStart/StartMission");
    wait(1.0);
  }

 private:
  std::filesystem::path dir_ = freshDir();
  std::unique_ptr<engine::Application> app_;
};

}  // namespace classic_test
