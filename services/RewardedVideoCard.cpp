#include "services/RewardedVideoCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/LocalAdService.h"

namespace {
constexpr const char* kTemplate = "rewarded_video";
constexpr float kDefaultSeconds = 5.0f;
// Frame lengths are floats summed into a double clock: a hair of slack lets 300 frames of
// 1/60 s make the full 5 s.
constexpr double kClockSlack = 1e-6;

// The service owns its overlay; the card belongs to the world, so the service holds it through
// a checked reference and a card gone with the world ends a video unrewarded.
class CardOverlay : public RewardedVideoOverlay {
 public:
  explicit CardOverlay(RewardedVideoCard& card) : card_(&card) {}
  void play(std::function<void(bool completed)> finished) override {
    if (RewardedVideoCard* card = card_.get()) {
      card->play(std::move(finished));
      return;
    }
    engine::logError("ad service: the video card is gone; the video ends without a reward");
    finished(false);
  }

 private:
  engine::Ref<RewardedVideoCard> card_;
};
}  // namespace

void RewardedVideoCard::onCreate() {
  if (std::isfinite(videoSeconds) && videoSeconds > 0) return;
  engine::logError("RewardedVideoCard on \"" + gameObject().name() + "\": videoSeconds " + std::to_string(videoSeconds) +
                   " is not a positive number of seconds; videos last " + std::to_string(kDefaultSeconds));
  videoSeconds = kDefaultSeconds;
}

void RewardedVideoCard::play(std::function<void(bool completed)> finished) {
  // The service never asks for a second video while one plays; should it, the first one ends
  // unrewarded so that each request still hears back once.
  if (playing()) finish(false);
  finished_ = std::move(finished);
  startedAt_ = world().time().unscaledTime();
  gameObject().setActive(true);
  show();
}

void RewardedVideoCard::close() {
  if (playing()) finish(false);
}

float RewardedVideoCard::secondsLeft() const {
  if (!playing()) return 0;
  const double played = world().time().unscaledTime() - startedAt_;
  return static_cast<float>(std::max(0.0, videoSeconds - played));
}

void RewardedVideoCard::onUpdate() {
  if (!playing()) return;
  if (secondsLeft() <= kClockSlack) {
    finish(true);
    return;
  }
  show();
}

void RewardedVideoCard::show() {
  const float left = secondsLeft();
  if (engine::ui::Label* label = countdownText.get())
    label->text = "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left - kClockSlack)));
  const float played = videoSeconds > 0 ? 1.0f - left / videoSeconds : 1.0f;
  if (engine::ui::Image* bar = progressFill.get()) bar->setFillAmount(played);
  if (engine::GameObject* picture = scenery.get()) {
    glm::vec3 p = picture->transform().localPosition();
    p.x = -sceneryDrift * played;
    picture->transform().setLocalPosition(p);
  }
}

void RewardedVideoCard::finish(bool completed) {
  // Taken before the call: the outcome may ask for the next video at once.
  std::function<void(bool)> finished = std::move(finished_);
  finished_ = nullptr;
  gameObject().setActive(false);
  finished(completed);
}

void RewardedVideoCard::reflect(engine::TypeBuilder<RewardedVideoCard>& t) {
  t.field("videoSeconds", &RewardedVideoCard::videoSeconds)
      .field("countdownText", &RewardedVideoCard::countdownText)
      .field("progressFill", &RewardedVideoCard::progressFill)
      .field("scenery", &RewardedVideoCard::scenery)
      .field("sceneryDrift", &RewardedVideoCard::sceneryDrift)
      .method("close", &RewardedVideoCard::close);
}

void installRewardedVideoCard(engine::World& world, LocalAdService& ads) {
  engine::GameObject* object = world.instantiate(kTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
  RewardedVideoCard* card = object ? object->getComponent<RewardedVideoCard>() : nullptr;
  if (!card) {
    engine::logError(std::string("ad service: the template \"") + kTemplate +
                     "\" made no RewardedVideoCard; videos end on their own after a short wait");
    if (object) world.destroy(*object);
    return;
  }
  world.dontDestroyOnLoad(*object);
  // Hidden until a video plays, whatever the template says.
  object->setActive(false);
  ads.setOverlay(std::make_unique<CardOverlay>(*card));
}
