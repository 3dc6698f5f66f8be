#include "services/LocalAdService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Due times are sums of float frame lengths; a hair of slack keeps 10 × 0.05 s at 0.5 s.
constexpr double kSlack = 1e-6;

bool isAppKey(const std::string& key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}
}  // namespace

bool LocalAdService::applySettings(const engine::Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "ad settings are an object";
    return false;
  }
  Settings next = settings_;
  for (auto it = json.begin(); it != json.end(); ++it) {
    bool* target = it.key() == "rewardedAvailable" ? &next.rewardedAvailable
                   : it.key() == "completes"       ? &next.completes
                                                   : nullptr;
    if (!target) {
      error = "unknown ad setting \"" + it.key() + "\" (rewardedAvailable, completes)";
      return false;
    }
    if (!it->is_boolean()) {
      error = "ad setting \"" + it.key() + "\" takes true or false";
      return false;
    }
    *target = it->get<bool>();
  }
  settings_ = next;
  return true;
}

bool LocalAdService::init(const std::string& appKey) {
  // The key itself is never written anywhere: only whether it has the right shape.
  if (!isAppKey(appKey)) {
    engine::logError("ad service: the application key is not 8 hexadecimal digits; the service is not started");
    return false;
  }
  appKey_ = appKey;
  started_ = true;
  engine::logInfo(std::string("ad service: local service started (") +
                  (appKey == demonstrationKey() ? "demonstration key" : "game key") + ")");
  return true;
}

void LocalAdService::validateIntegration() {
  // The game has no locks: everything it is told must come on the main thread.
  if (!clientSideCallbacks_) engine::logWarning("ad service: client-side callbacks are off");
}

void LocalAdService::loadInterstitial() {
  if (started_) queue(AdNotice::InterstitialReady);
}

bool LocalAdService::isRewardedVideoAvailable() const {
  return started_ && settings_.rewardedAvailable && !showing_;
}

void LocalAdService::showRewardedVideo() {
  if (!isRewardedVideoAvailable()) {
    queue(AdNotice::RewardedVideoShowFailed);
    return;
  }
  showing_ = true;
  queue(AdNotice::RewardedVideoOpened);
  queue(AdNotice::RewardedVideoStarted);
  if (overlay_) {
    overlay_->play([this](bool completed) { queueOutcome(completed, 0); });
    return;
  }
  queueOutcome(settings_.completes, settings_.videoSeconds);
}

void LocalAdService::showOfferwall() {
  engine::logInfo("ad service: the local service has no offerwall");
}

void LocalAdService::loadBanner(BannerPosition where) {
  if (!started_) {
    queue(AdNotice::BannerLoadFailed);
    return;
  }
  engine::logInfo(std::string("ad service: banner loaded at the ") + (where == BannerPosition::Bottom ? "bottom" : "top"));
  queue(AdNotice::BannerLoaded);
}

void LocalAdService::displayBanner() { bannerDisplayed_ = true; }

void LocalAdService::queue(AdNotice notice, double delay) { due_.push_back({time_.unscaledTime() + delay, notice}); }

void LocalAdService::queueOutcome(bool completed, double delay) {
  // The video leaves the screen before its reward arrives, so a reward that offers the next
  // video finds one available.
  if (completed) queue(AdNotice::RewardedVideoEnded, delay);
  queue(AdNotice::RewardedVideoClosed, delay);
  if (completed) queue(AdNotice::RewardedVideoRewarded, delay);
}

void LocalAdService::pump() {
  const double now = time_.unscaledTime() + kSlack;
  // Take what is due first: listeners may queue more (a new video), which waits for its time.
  std::vector<Due> ready;
  auto split = std::stable_partition(due_.begin(), due_.end(), [now](const Due& d) { return d.at <= now; });
  ready.assign(due_.begin(), split);
  due_.erase(due_.begin(), split);
  for (const Due& d : ready) {
    if (d.notice == AdNotice::RewardedVideoClosed) showing_ = false;
    notify(d.notice);
  }
}
