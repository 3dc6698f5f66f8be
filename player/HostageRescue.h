#pragma once
// What the built-in player does in a hostage level once the yard's guards are down: walk into
// the yard, wait out the molotov with the controls gone, confirm the hint with a tap, and shoot
// the water pipe. It reads only what a player has: the screen (which HUD pieces show) and the
// level as seen (where the yard's gate is, which pipe pieces still hang on the wall).
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

class HostageRescue {
 public:
  enum class Act {
    None,      // nothing of the rescue to do: fight and seek soldiers as usual
    WalkIn,    // walk to `point`, the inside of the yard's gate
    Wait,      // the controls are gone (the bottle is in the air): hands off
    Tap,       // tap `button` on the HUD
    Shoot,     // aim at `point` on the pipe and fire
  };
  struct Plan {
    Act act = Act::None;
    glm::vec3 point{0};
    engine::Ref<engine::GameObject> button;
  };

  /// The plan for this frame, from where the player's eyes are. `guardsNear` tells whether
  /// soldiers are still alive near the yard (they are fought first).
  Plan plan(engine::World& world, const glm::vec3& eye, bool guardsNear) const;

  /// The middle of the hostage trigger, or nothing outside a hostage level.
  static std::optional<glm::vec3> yardEntrance(engine::World& world);

 private:
  std::optional<glm::vec3> pipeInView(engine::World& world, const glm::vec3& eye) const;
};
