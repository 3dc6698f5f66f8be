/*
 * Builds one complete game world per test and steps it by hand at 60 frames a second. The
 * constructor resets the globals, installs the engine layers, registers the types, then
 * instantiates the player and caches pointers to its parts; the world owns those objects, so the
 * pointers last no longer than they do. Tests write input or place objects, advance time with
 * `frames`, `seconds` or `until`, and read the results from the components.
 */
#pragma once
// A headless world with real physics, a floor and the player built from the game's own template
// (content/templates/player.json), for the player's health, movement and touch-control tests.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/anim/AnimLayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderLayer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/app/ScenarioHooks.h"
#include "engine/ui/UiInstall.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/Globals.h"
#include "player/CameraControl.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/InputControl.h"
#include "player/MobleInputController.h"
#include "player/PlayerTypes.h"
#include "player/SmoothMouseLook.h"

namespace player_test {

using engine::GameObject;

// The process id separates test programs running at once, and the counter separates rigs within
// one program, so stored settings don't leak between tests.
inline std::filesystem::path freshDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("fieldfire-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a directory left by an earlier run may already be here.
  std::filesystem::remove_all(dir);
  return dir;
}

/// Counts the "Die" messages its object receives.
class DeathWatch : public engine::Component {
 public:
  int deaths = 0;
  void Die() { ++deaths; }
  // Registers the method under its name, which is how a message sent by name can find it.
  static void reflect(engine::TypeBuilder<DeathWatch>& t) { t.method("Die", &DeathWatch::Die); }
};

// Member order matters: `dir` must exist before `store` opens it, and `world` before `physics` is
// installed into it. Destruction runs the other way, so the world goes while the store it points
// to is still alive.
struct PlayerRig {
  static constexpr float kFrame = 1.f / 60;

  std::filesystem::path dir = freshDir();
  engine::KeyValueStore store{dir.string()};
  engine::World world;
  engine::PhysicsLayer& physics = engine::installPhysics(world);
  engine::ScenarioHooks hooks;
  engine::Input* input = nullptr;

  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* camera = nullptr;
  FPSPlayer* player = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  InputControl* controls = nullptr;
  SmoothMouseLook* look = nullptr;
  DeathWatch* deaths = nullptr;

  /// With `start` false the player is built but has not started yet (set its scene values first).
  explicit PlayerRig(glm::vec3 at = {0, 0, 0}, bool withFloor = true, bool start = true) {
    // Globals outlive a rig, so state from the previous test would otherwise carry over.
    Globals::resetForNewRun();
    world.time().setTimeScale(1);
    world.time().setFixedDeltaTime(0.02f);
    world.provide<engine::KeyValueStore>(&store);
    store.setString("isManualShoot", "YES");
    engine::installAudio(world, {});
    engine::installAnim(world);
    engine::installRender(world);
    engine::ui::UiHost host;
    // The host's callbacks capture `this`, so a rig must stay at the address where it was built.
    host.runFrame = [this] { world.runFrame(kFrame); };
    host.findObject = [this](const std::string& path, std::string& error) -> GameObject* {
      GameObject* o = world.find(path, true);
      if (!o) error = "no object \"" + path + "\"";
      return o;
    };
    engine::ui::installUi(world, hooks, host);
    input = world.system<engine::Input>();
    // Types come before the template, which needs them to build its components.
    registerGameplayTypes(world);
    registerPlayerTypes(world);
    world.registry().add<DeathWatch>("DeathWatch");
    // Centred at −0.5 and 1 high, so its top is at y = 0.
    if (withFloor) box("Floor", {0, -0.5f, 0}, {200, 1, 200}, "Dirt");
    root = world.instantiate("player", at, glm::quat(1, 0, 0, 0));
    // On failure the player pointers stay null; the recorded failure names the cause.
    if (!root) {
      ADD_FAILURE() << "the player template did not build";
      return;
    }
    body = root;
    camera = root->findChild("CameraPivot/MainCamera");
    player = body->getComponent<FPSPlayer>();
    walker = body->getComponent<FPSRigidBodyWalker>();
    controls = body->getComponent<InputControl>();
    look = root->findChild("CameraPivot")->getComponent<SmoothMouseLook>();
    deaths = &body->addComponent<DeathWatch>();
    if (start) frames(2);
  }
  ~PlayerRig() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  GameObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& tag = "Stone") {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>().size = size;
    return o;
  }
  /// A trigger box carrying component T.
  template <class T>
  T& volume(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return o.addComponent<T>();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  // Rounds to the nearest whole frame: 0.12 s is 7.2 frames, so 7 run.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  /// Frames until the condition holds or the time runs out; false when it ran out.
  template <class F>
  bool until(F&& done, double timeout) {
    // The condition is tested before each frame, so one that already holds costs no time; the last
    // check covers the final frame.
    for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
      if (done()) return true;
      world.runFrame(kFrame);
    }
    return done();
  }

  // The capsule's centre lowered by half its height, so it follows a change of stance.
  glm::vec3 feet() const { return walker->centre() - glm::vec3(0, walker->capsuleHeight() * 0.5f, 0); }
  glm::vec3 velocity() const { return body->getComponent<engine::Rigidbody>()->velocity(); }
  float horizontalSpeed() const {
    const glm::vec3 v = velocity();
    return glm::length(glm::vec2(v.x, v.z));
  }
  /// Puts the player's feet at a point and lets it settle there.
  void place(glm::vec3 at) {
    root->transform().setPosition(at);
    frames(1);
  }
};

}  // namespace player_test
