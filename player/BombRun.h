#pragma once
// The built-in player's plan on a bomb level, read off what a player sees: the bomb on the
// ground, the marked zone, the plant button and the armed bomb. It fetches the bomb, carries it
// into the zone, taps the plant button on the HUD with a finger, then runs well clear of the
// blast and stays there. On any other level it has nothing to say.
#include <optional>

#include <glm/vec3.hpp>

#include "player/ScreenTap.h"

namespace engine {
class World;
}

class BombRun {
 public:
  enum class Step { None, Fetch, Carry, Plant, Escape, Clear };

  /// Looks at the level from where the player stands; on Plant it taps the button.
  void update(engine::World& world, glm::vec3 at, float dt);
  Step step() const { return step_; }
  /// Where to walk now: the bomb, the zone's centre, or the spot clear of the blast.
  std::optional<glm::vec3> goal() const { return goal_; }
  /// What to watch while it waits: the armed bomb, once it is clear of it.
  std::optional<glm::vec3> watch() const { return step_ == Step::Clear ? bombAt_ : std::nullopt; }
  /// Running from the armed bomb comes before any fight.
  bool urgent() const { return step_ == Step::Escape; }

 private:
  void tapPlantButton(engine::World& world, float dt);
  void chooseEscape(engine::World& world, glm::vec3 at, glm::vec3 bomb);

  Step step_ = Step::None;
  std::optional<glm::vec3> goal_, escapeTo_, bombAt_;
  ScreenTap tap_{41};
  bool stepOut_ = false;
  float tapWait_ = 0, greyFor_ = 0;
};
