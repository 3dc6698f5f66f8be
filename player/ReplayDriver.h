#pragma once
// Replays of runs the built-in player drove. While recording, the built-in player's decisions
// (its control record and the random numbers it drew) go into each frame's record; on playback
// this component takes its place on the player, at the same place in the frame, and writes the
// recorded control record back, drawing nothing itself but skipping what it drew.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace engine {
class Application;
}
class AutoPlayer;

/// Keeps `bot`'s decisions in the frames `app` records.
void recordDecisions(AutoPlayer& bot, engine::Application& app);

class ReplayDriver : public engine::Component {
 public:
  void onStart() override;
  void onUpdate() override;
  /// Whether a frame held a record that is not one (the play-back then stops writing).
  bool damaged() const { return damaged_; }

  static void reflect(engine::TypeBuilder<ReplayDriver>& t);

 private:
  /// Plays the entry of this frame's record that starts with `tag` ('s' start-up, 'u' update).
  void play(char tag);

  std::vector<float> values_;
  bool damaged_ = false;
};
