#pragma once
// The "video" a window run plays for the local ad service: a full-screen card over everything,
// made at boot from the "rewarded_video" template and kept across scene changes. It counts down
// in unscaled time, because the screens that offer videos (game over, mission complete) stop
// the game's clock, and it takes every touch while it is up. Running out of time earns the
// reward; the close control ends it with none.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "services/RewardedVideoOverlay.h"

namespace engine {
class World;
}
class LocalAdService;

class RewardedVideoCard : public engine::Component {
 public:
  /// How long a video lasts, in unscaled seconds.
  float videoSeconds = 5.0f;
  /// Shows the whole seconds left ("REWARD IN 3").
  engine::Ref<engine::ui::Label> countdownText;
  /// Fills from the left as the video plays.
  engine::Ref<engine::ui::Image> progressFill;
  /// The picture inside the frame, slid sideways by sceneryDrift units over the video so that
  /// it reads as moving footage rather than a still.
  engine::Ref<engine::GameObject> scenery;
  float sceneryDrift = 0.0f;

  /// Shows the card and starts the countdown; finished runs once, with whether it ran out.
  void play(std::function<void(bool completed)> finished);
  /// The close control: the video ends now, without a reward.
  void close();
  bool playing() const { return static_cast<bool>(finished_); }
  float secondsLeft() const;

  /// A length that is not a positive number of seconds is reported and replaced.
  void onCreate() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<RewardedVideoCard>& t);

 private:
  void show();
  void finish(bool completed);

  double startedAt_ = 0;
  std::function<void(bool)> finished_;
};

/// Makes the card from its template and has the ad service play its videos on it; without a
/// usable template (logged) the service keeps its timed outcome.
void installRewardedVideoCard(engine::World& world, LocalAdService& ads);
