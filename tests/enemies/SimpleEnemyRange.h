#pragma once
// The "EnemyRange" scene played headless: one scripted enemy of each kind idle on a flat range,
// the player with the game's own templates. Helpers put the player in front of an enemy with his
// view on its chest and record, frame by frame, what the enemy does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/AI.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemySight.h"
#include "enemies/SimpleEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "player/FPSPlayer.h"
#include "player/SmoothMouseLook.h"
#include "tests/gameplay/ClassicScene.h"

namespace range_test {

inline constexpr const char* kFire = "HUD/HudRoot/Fire";

/// What one enemy did in one frame.
struct Sample {
  double t = 0;
  bool shot = false;  // a shot of this enemy reached the player in this frame
  glm::vec3 position{0};
  std::string state;  // its animator's state
  bool awake = false;  // it has a target
};

class Range {
 public:
  Range() : scene_(1) {}

  /// Loads the range and starts the mission; the player cannot die unless told otherwise.
  void start(bool invulnerable = true) {
    // Fire by the button, as the start-up scene sets a first run.
    scene_.store().setString("isManualShoot", "YES");
    scene_.load("EnemyRange");
    player().invulnerable = invulnerable;
    scene_.wait(0.9);
    scene_.tap("HUD/LevelStart/StartMission");
    scene_.frames(2);
  }

  classic_test::ClassicScene& scene() { return scene_; }
  engine::World& world() { return scene_.world(); }
  double now() { return world().time().time(); }
  FPSPlayer& player() { return *world().findObjectOfType<FPSPlayer>(); }
  engine::GameObject& playerObject() { return player().gameObject(); }

  engine::GameObject& object(const std::string& enemy) { return *scene_.object("Range/" + enemy); }
  template <class T>
  T& at(const std::string& enemy) {
    return *scene_.at<T>("Range/" + enemy);
  }
  SimpleEnemy& enemy(const std::string& name) { return *object(name).getComponent<SimpleEnemy>(); }
  std::string state(const std::string& name) { return object(name).getComponent<engine::Animator>()->currentState(0); }
  bool animBool(const std::string& name, const char* parameter) {
    return object(name).getComponent<engine::Animator>()->getBool(parameter);
  }

  /// The spot `distance` units in front of the enemy.
  glm::vec3 before(const std::string& name, float distance) {
    engine::Transform& e = object(name).transform();
    glm::vec3 ahead = e.forward();
    ahead.y = 0;
    return e.position() + glm::normalize(ahead) * distance;
  }
  /// Puts the player `distance` units in front of the enemy, looking at its chest.
  void standBefore(const std::string& name, float distance) { standAt(before(name, distance), enemy(name).aimPoint()); }
  /// Moves the player there at once, his view as it was.
  void moveTo(glm::vec3 spot) { playerObject().transform().setPosition(spot); }
  /// Only this enemy can see or hear the player: the others stay idle unless told.
  void onlyWatching(const std::string& name) {
    const engine::GameObject* keep = name.empty() ? nullptr : &object(name);
    for (EnemySight* sight : world().findObjectsOfType<EnemySight>())
      if (&sight->gameObject() != keep) sight->setEnabled(false);
    // The range's dog hears shots and runs at them: it is deafened too.
    for (AI* ai : world().findObjectsOfType<AI>())
      if (&ai->gameObject() != keep) ai->listenRange = 0;
  }
  /// None of them sees or hears the player: they wake only when told.
  void noneWatching() { onlyWatching(""); }
  /// Puts the player at `spot` looking at `point`.
  void standAt(glm::vec3 spot, glm::vec3 point) {
    playerObject().transform().setPosition(spot);
    scene_.frames(2);
    lookAt(point);
  }
  /// Turns the player's view onto the point and lets it settle.
  void lookAt(glm::vec3 point) {
    SmoothMouseLook* look = player().MouseLookComponent.get();
    ASSERT_NE(look, nullptr);
    const glm::vec3 eye = look->transform().position();
    const glm::vec3 d = point - eye;
    look->rotationX = glm::degrees(std::atan2(d.x, d.z)) - playerObject().transform().eulerAngles().y;
    look->rotationY = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    scene_.wait(0.6);
  }

  /// Frames of 1/60 s for `seconds`, one sample of the enemy each.
  std::vector<Sample> record(const std::string& name, double seconds) {
    std::vector<Sample> out;
    SimpleEnemy& e = enemy(name);
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      const int before = e.shotsLanded();
      const float hp = player().hitPoints;
      scene_.frames(1);
      Sample s;
      s.t = now();
      s.shot = e.shotsLanded() > before;
      EXPECT_TRUE(!s.shot || player().invulnerable || player().hitPoints < hp) << "a shot that did no harm";
      s.position = e.transform().position();
      s.state = state(name);
      s.awake = static_cast<bool>(e.target);
      out.push_back(s);
    }
    return out;
  }

 private:
  classic_test::ClassicScene scene_;
};

/// Game times of the shots among the samples.
inline std::vector<double> shotTimes(const std::vector<Sample>& samples) {
  std::vector<double> out;
  for (const Sample& s : samples)
    if (s.shot) out.push_back(s.t);
  return out;
}

/// Stretches of consecutive frames during which `pred` holds: [start, end) game times.
template <class Pred>
std::vector<std::pair<double, double>> phases(const std::vector<Sample>& samples, Pred pred) {
  std::vector<std::pair<double, double>> out;
  bool in = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool p = pred(samples, i);
    if (p && !in) out.push_back({samples[i].t, samples.back().t});
    if (!p && in) out.back().second = samples[i].t;
    in = p;
  }
  return out;
}

/// Game time of the first sample at which the enemy had a target.
inline double wakeTime(const std::vector<Sample>& samples) {
  for (const Sample& s : samples)
    if (s.awake) return s.t;
  return -1;
}

inline constexpr double kFrame = 1.0 / 60;

}  // namespace range_test
