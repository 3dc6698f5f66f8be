#pragma once
// Terrorists from the game's own kind templates on the headless combat ground of NpcWorld: put
// one down, give it points to run to, wait out its set-up, alert it, and read its animation
// parameters and behaviour state frame by frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/TerroristController.h"
#include "engine/anim/Animator.h"
#include "tests/enemies/NpcWorld.h"

namespace terrorist_test {

using npc_test::GameObject;
using npc_test::NpcWorld;
using Behave = TerroristController::Behave;

/// What a terrorist showed in one frame.
struct Sample {
  double t = 0;
  Behave behave = Behave::Select;
  bool shoot = false, crouch = false;
  int shots = 0;
};

struct TerroristWorld : NpcWorld {
  // The player cannot die: a game over would stop the clock the routines run on.
  TerroristWorld() : NpcWorld(30) { body->invulnerable = true; }

  /// A terrorist of the kind template, facing the player (who stands at (0, 1, -20)).
  TerroristController& spawn(const char* kind, glm::vec3 at = {0, 0, 0}, const std::string& name = "Terrorist") {
    GameObject& o = soldier(name, at, 180, kind);
    auto* t = o.getComponent<TerroristController>();
    EXPECT_NE(t, nullptr) << kind << " has no TerroristController";
    return *t;
  }
  /// An empty object where a terrorist can be sent.
  engine::Ref<GameObject> point(glm::vec3 at) {
    GameObject& p = world.createObject("Point");
    p.transform().setPosition(at);
    return &p;
  }
  /// Past the 1 s set-up that lets a terrorist be alerted.
  void settle() { run(1.1); }

  static bool param(const TerroristController& t, const char* name) { return t.Anim->getBool(name); }
  static float number(const TerroristController& t, const char* name) { return t.Anim->getFloat(name); }

  /// Frames of 1/60 s for `seconds`, one sample of the terrorist each.
  std::vector<Sample> record(const TerroristController& t, double seconds) {
    std::vector<Sample> out;
    for (double s = 0; s + 1e-9 < seconds; s += 1.0 / 60) {
      frame();
      out.push_back({world.time().time(), t.CurrentBehave, param(t, "IsShoot"), param(t, "isCrouch"), t.shotsFired});
    }
    return out;
  }
};

/// Stretches [start, end) of game time during which `pred` holds over the samples.
template <class Pred>
std::vector<std::pair<double, double>> phases(const std::vector<Sample>& samples, Pred pred) {
  std::vector<std::pair<double, double>> out;
  bool in = false;
  for (const Sample& s : samples) {
    const bool p = pred(s);
    if (p && !in) out.push_back({s.t, samples.back().t});
    if (!p && in) out.back().second = s.t;
    in = p;
  }
  return out;
}

}  // namespace terrorist_test
