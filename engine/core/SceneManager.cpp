/*
 * Holds at most one pending scene request and carries it out in applyPending, so the swap happens
 * at one point of the frame and not inside the call that asked for it. Immediate and background
 * requests share pending_, and a later one replaces an earlier one. Only a background request is
 * held back by elapsed time and allowSceneActivation. Both end in loadNow, which reads the file
 * and then swaps the scenes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonParse.h"
#include "engine/reflect/SceneReader.h"

namespace engine {

bool SceneManager::loadBuildList(std::string& error) {
  const auto file = world_.assets().root() / "scenes" / "build.json";
  Json doc;
  if (!readJsonFile(file, file.string(), doc, error)) return false;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    error = file.string() + ": /scenes: expected a list of scene names";
    return false;
  }
  buildList_.clear();
  for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
    const Json& s = doc["scenes"][i];
    if (!s.is_string()) {
      error = file.string() + ": /scenes/" + std::to_string(i) + ": expected a scene name";
      return false;
    }
    buildList_.push_back(s.get<std::string>());
  }
  return true;
}

int SceneManager::buildIndexOf(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  // A name listed twice gives its first index.
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool SceneManager::exists(const std::string& name) const {
  return !name.empty() && world_.assets().exists(AssetRef{"scene", name});
}

std::string SceneManager::nameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
  return buildList_[buildIndex];
}

bool SceneManager::loadScene(const std::string& name) {
  if (!exists(name)) {
    logError("no scene named \"" + name + "\"");
    return false;
  }
  pending_ = std::make_shared<SceneLoad>();
  pending_->scene = name;
  pendingAsync_ = false;
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  const std::string name = nameOf(buildIndex);
  if (name.empty()) {
    logError("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return loadScene(name);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
  // A repeated request keeps the first start time, so asking again does not restart the wait.
  if (pending_ && pendingAsync_ && pending_->scene == name) return pending_;
  if (!exists(name)) {
    logError("no scene named \"" + name + "\"");
    // Callers get a handle with failed set, not null, so they can poll it like any other.
    auto failed = std::make_shared<SceneLoad>();
    failed->scene = name;
    failed->failed = true;
    return failed;
  }
  pending_ = std::make_shared<SceneLoad>();
  pending_->scene = name;
  pendingAsync_ = true;
  // Unscaled time lets the load advance while the game's time scale is 0.
  pendingStart_ = world_.time().unscaledTime();
  return pending_;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  const std::string name = nameOf(buildIndex);
  if (name.empty()) {
    logError("no scene at build index " + std::to_string(buildIndex));
    auto failed = std::make_shared<SceneLoad>();
    failed->failed = true;
    return failed;
  }
  return loadSceneAsync(name);
}

void SceneManager::applyPending() {
  if (!pending_) return;
  if (pendingAsync_) {
    const double elapsed = world_.time().unscaledTime() - pendingStart_;
    // With a wait of 0.6 s, 0.3 s elapsed gives 0.45 and 0.6 s or more gives 0.9, where it holds
    // until activation is allowed.
    pending_->progress = static_cast<float>(std::min(0.9, 0.9 * elapsed / kBackgroundLoadSeconds));
    if (pending_->progress < 0.9f || !pending_->allowSceneActivation) return;
  }
  // Taken out of pending_ before loading, so a scene requested while this one starts is kept for
  // the next call instead of being cleared.
  std::shared_ptr<SceneLoad> load = std::move(pending_);
  pending_.reset();
  std::string error;
  if (loadNow(load->scene, error)) {
    load->progress = 1;
    load->isDone = true;
  } else {
    load->failed = true;
    logError(error);
  }
}

bool SceneManager::loadNow(const std::string& name, std::string& error) {
  const auto file = world_.assets().file(AssetRef{"scene", name});
  if (file.empty()) {
    error = "no scene named \"" + name + "\" in content/scenes";
    return false;
  }
  SceneBuild build;
  SceneReader reader(world_);
  // Parsing fills only the local build, so a failed read returns with the current scene still in
  // place.
  if (!reader.readSceneFile(file, build, error)) return false;
  world_.unloadScene(world_.activeScene());
  const int id = nextScene_++;
  world_.setActiveScene(id);
  // Name and settings are switched before the notifications and adopt, so code run by those calls
  // reads the new scene's values.
  activeName_ = name;
  settings_ = build.settings;
  world_.time().markLevelLoaded();
  world_.notifySceneStarting();
  world_.adopt(build, id);
  world_.notifySceneLoaded();
  return true;
}

}  // namespace engine
