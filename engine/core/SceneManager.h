#pragma once
// Scene loading: the build list, loads by name or index at the end of the frame, and loads in
// the background whose progress holds at 0.9 until activation is allowed.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

class World;

/// A background load. A request for the scene already loading returns the same one.
struct SceneLoad {
  std::string scene;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  /// Reads content/scenes/build.json ({"scenes": ["Startup", "MainMenu", ...]}).
  bool loadBuildList(std::string& error);
  const std::vector<std::string>& buildList() const { return buildList_; }
  /// -1 for scenes outside the build list.
  int buildIndexOf(const std::string& name) const;

  /// Takes effect at the end of the frame. False (with a log line) for an unknown scene.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
  void reloadActive() { loadScene(activeName_); }
  /// Loads now, outside the frame (start-up, tests). A broken file keeps the current scene.
  bool loadNow(const std::string& name, std::string& error);

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const { return buildIndexOf(activeName_); }
  bool loading() const { return static_cast<bool>(pending_); }
  /// The active scene's "settings" object (empty when it has none).
  const Json& settings() const { return settings_; }

  /// The world calls this at the end of every frame.
  void applyPending();

 private:
  bool exists(const std::string& name) const;
  std::string nameOf(int buildIndex) const;

  // Background loads read the file at once and then wait this long, so the loading screen
  // shows and the progress bar moves as on a phone.
  static constexpr double kBackgroundLoadSeconds = 0.6;

  World& world_;
  std::vector<std::string> buildList_;
  std::string activeName_;
  Json settings_ = Json::object();
  std::shared_ptr<SceneLoad> pending_;
  double pendingStart_ = 0;
  bool pendingAsync_ = false;
  int nextScene_ = 2;
};

}  // namespace engine
