#pragma once
// The real program, headless, playing one campaign level of "GameplayClassic" as the game loads
// it (its scene, the player and HUD templates, every subsystem's types and boot step), with
// helpers that work the HUD as a player does: taps and held presses at a button's centre, the
// movement stick pushed by a finger, and keys, all through input and hit testing, frame by frame.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "enemies/EnemyTypes.h"
#include "frontend/FrontendTypes.h"
#include "gameplay/GameController.h"
#include "player/FPSPlayer.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "player/PlayerTypes.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponTypes.h"
#include "services/ServicesSetup.h"

namespace classic_test {

inline constexpr const char* kCrosshair = "HUD/HudRoot/Crosshair";
/// The look turns this object.
inline constexpr const char* kPivot = "Player/CameraPivot";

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
  registerFrontendTypes(world);
}

inline void boot(engine::Application& app) {
  bootServices(app);
  bootPlayer(app);
}

class ClassicScene {
 public:
  static constexpr const char* kStick = "HUD/HudRoot/Joystick";
  static constexpr int kFirstOfferLevel = 5;

  /// The program set to play campaign level `level`, the scene not loaded yet (prepare the store).
  /// With a data folder it plays on that one's saves (and leaves it), as a restarted game does.
  explicit ClassicScene(int level, const std::filesystem::path& dataDir = {}) {
    if (!dataDir.empty()) {
      dir_ = dataDir;
      ownDir_ = false;
    }
    Globals::resetForNewRun();
    Globals::currentLevelNumber = level;
    GameController::survivalLevelNo = 0;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir_.string();
    app_ = std::make_unique<engine::Application>(options, engine::Application::Game{registerTypes, boot, {}});
  }
  ~ClassicScene() {
    app_.reset();
    std::error_code ec;
    if (ownDir_) std::filesystem::remove_all(dir_, ec);
  }

  engine::Application& app() { return *app_; }
  GameController& gc() { return *GameController::instance.get(); }
  LevelController& level() { return *gc().level.get(); }
  engine::World& world() { return app_->world(); }
  FPSPlayer& player() { return *gc()._fpsPlayer.get(); }
  /// The player's eye: the main camera.
  engine::GameObject& eye() { return *object("Player/CameraPivot/MainCamera"); }
  engine::KeyValueStore& store() { return app_->store(); }

  /// Loads the scene (another gameplay scene when named) and runs its first frame.
  void load(const std::string& scene = "GameplayClassic") {
    std::string error;
    ASSERT_TRUE(app_->loadFirstScene(scene, error)) << error;
    app_->frame();
  }
  /// Loads the scene, taps the start button once the level-start screen shows it, and lets the
  /// level settle past the first seconds in which no input switches weapons.
  void play() {
    load();
    wait(0.9);
    tap("HUD/LevelStart/StartMission");
    ASSERT_TRUE(shown("HUD/HudRoot")) << "the HUD did not come up";
    wait(1.2);
    // From level 5 on the level opens with an offer; a player who came to fight turns it down.
    const std::string offer = "Level" + std::to_string(Globals::currentLevelNumber) + "/StartingOffer/Panel";
    if (Globals::currentLevelNumber >= kFirstOfferLevel && shown(offer)) tap(offer + "/Close");
    wait(1.0);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->frame();
  }
  /// Frames of 1/60 s for this many seconds.
  void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  /// A finger down and up at the button's centre over two frames (nothing on a hidden one).
  void tap(const std::string& path) {
    std::string error;
    ASSERT_TRUE(app_->scenarioHooks().click(path, error)) << error;
  }
  /// A finger comes down on the button's centre and stays there, for one frame.
  void press(const std::string& path) {
    const int finger = nextFinger_++;
    fingers_[path] = finger;
    input().queueTouch(finger, engine::TouchAction::Down, centre(path));
    frames(1);
  }
  /// The finger that pressed the button lifts, for one frame.
  void release(const std::string& path) {
    auto it = fingers_.find(path);
    ASSERT_NE(it, fingers_.end()) << path << " was not pressed";
    input().queueTouch(it->second, engine::TouchAction::Up);
    fingers_.erase(it);
    frames(1);
  }
  /// A thumb pushes the movement stick forward by `push` of its radius (0 lifts it), one frame.
  void stick(float push) {
    auto it = fingers_.find(kStick);
    if (push == 0) {
      if (it != fingers_.end()) release(kStick);
      return;
    }
    const auto* pad = at<engine::ui::Joystick>(kStick);
    if (!pad) return;
    const glm::vec2 c = centre(kStick);
    const glm::vec2 to = c + glm::vec2(0, push * pad->radius * canvasScale(kStick));
    if (it == fingers_.end()) {
      const int finger = nextFinger_++;
      fingers_[kStick] = finger;
      input().queueTouch(finger, engine::TouchAction::Down, c);
      frames(1);
      it = fingers_.find(kStick);
    }
    input().queueTouch(it->second, engine::TouchAction::Move, to);
    frames(1);
  }
  /// A finger held on the button for this many seconds, then lifted.
  void hold(const std::string& path, double seconds) {
    press(path);
    wait(seconds);
    release(path);
  }
  /// A key goes down or up, for one frame.
  void key(const std::string& name, bool down) {
    std::string error;
    ASSERT_TRUE(app_->scenarioHooks().key(name, down, error)) << error;
  }
  /// A key pressed and let go, a frame each.
  void keyTap(const std::string& name) {
    key(name, true);
    key(name, false);
  }

  /// Turns the view onto a point through the look, as a thumb does: correcting by what is still
  /// off for a few frames; and checks it did (unless told not to: a gun firing kicks the view).
  void aimAt(glm::vec3 point, bool check = true) {
    auto* look = at<SmoothMouseLook>("Player/CameraPivot");
    engine::GameObject* eye = object("Player/CameraPivot/MainCamera");
    ASSERT_TRUE(look && eye);
    // The look adds its angles to the body's turn.
    for (int settle = 0; settle < 6; ++settle) {
      const glm::vec3 d = glm::normalize(point - eye->transform().position());
      const glm::vec3 f = eye->transform().forward();
      look->rotationX += std::remainder(glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z)), 360.0f);
      look->rotationY += glm::degrees(std::asin(d.y) - std::asin(f.y));
      look->playerMovedTime = static_cast<float>(world().time().time());
      frames(2);
    }
    if (!check) return;
    const glm::vec3 want = glm::normalize(point - eye->transform().position());
    ASSERT_GT(glm::dot(eye->transform().forward(), want), std::cos(glm::radians(0.3f))) << "the view did not turn";
  }

  engine::GameObject* object(const std::string& path) {
    engine::GameObject* o = world().find(path, true);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return o;
  }
  template <class T>
  T* at(const std::string& path) {
    engine::GameObject* o = object(path);
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path << " lacks the component";
    return c;
  }
  bool shown(const std::string& path) {
    engine::GameObject* o = object(path);
    return o && o->activeInHierarchy();
  }

 private:
  engine::Input& input() { return *world().system<engine::Input>(); }
  engine::ui::UiSystem& ui() { return *world().system<engine::ui::UiSystem>(); }
  glm::vec2 centre(const std::string& path) {
    engine::GameObject* o = object(path);
    const auto rect = o ? ui().rectOf(*o) : std::nullopt;
    EXPECT_TRUE(rect.has_value()) << path << " is not on screen";
    return rect ? rect->center() : glm::vec2(0);
  }
  /// Canvas units per unit of the widget's own layout (its rectangle over its size).
  float canvasScale(const std::string& path) {
    engine::GameObject* o = object(path);
    const auto rect = o ? ui().rectOf(*o) : std::nullopt;
    const auto* own = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
    return rect && own && own->sizeDelta.y > 0 ? rect->size.y / own->sizeDelta.y : 1.0f;
  }

  std::filesystem::path dir_ = freshDir();
  bool ownDir_ = true;
  std::unique_ptr<engine::Application> app_;
  std::map<std::string, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace classic_test
