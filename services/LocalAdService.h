#pragma once
// The ad service of desktop and headless runs. Availability and outcome of rewarded videos are
// settings (the scenario runner's "ads" step writes them); a video's outcome arrives after a
// short wait in unscaled time, or when the window's overlay reports it. Interstitials, banners
// and the offerwall do nothing visible.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "services/AdService.h"
#include "services/RewardedVideoOverlay.h"

namespace engine {
class Time;
}

class LocalAdService : public AdService {
 public:
  struct Settings {
    bool rewardedAvailable = true;
    /// Whether a video plays to its end (reward) or is closed before it. With an overlay the
    /// player watching it decides instead.
    bool completes = true;
    /// How long a headless video lasts, in unscaled seconds.
    double videoSeconds = 0.5;
  };

  explicit LocalAdService(const engine::Time& time) : time_(time) {}

  const Settings& settings() const { return settings_; }
  void setSettings(const Settings& s) { settings_ = s; }
  /// {"rewardedAvailable": B, "completes": B}; either may be left out. False (with the reason)
  /// for anything else, and nothing changes.
  bool applySettings(const engine::Json& json, std::string& error);
  /// Window runs show videos through this; null goes back to the timed outcome.
  void setOverlay(std::unique_ptr<RewardedVideoOverlay> overlay) { overlay_ = std::move(overlay); }

  bool started() const { return started_; }
  bool showing() const { return showing_; }
  bool usesKey(const std::string& key) const { return started_ && key == appKey_; }
  bool bannerDisplayed() const { return bannerDisplayed_; }

  void setClientSideCallbacks(bool on) override { clientSideCallbacks_ = on; }
  void setUserId(const std::string& id) override { userId_ = id; }
  void setConsent(bool consent) override { consent_ = consent; }
  std::string demonstrationKey() const override { return "85460dcd"; }
  bool init(const std::string& appKey) override;
  void validateIntegration() override;
  void setAdaptersDebug(bool on) override { adaptersDebug_ = on; }
  void loadInterstitial() override;
  bool isRewardedVideoAvailable() const override;
  void showRewardedVideo() override;
  bool isOfferwallAvailable() const override { return false; }
  void showOfferwall() override;
  void loadBanner(BannerPosition where) override;
  void displayBanner() override;
  void pump() override;

 private:
  struct Due {
    double at;
    AdNotice notice;
  };
  void queue(AdNotice notice, double delay = 0);
  void queueOutcome(bool completed, double delay);

  const engine::Time& time_;
  Settings settings_;
  std::unique_ptr<RewardedVideoOverlay> overlay_;
  std::vector<Due> due_;
  std::string appKey_, userId_;
  bool started_ = false, showing_ = false, clientSideCallbacks_ = false, consent_ = false;
  bool adaptersDebug_ = false, bannerDisplayed_ = false;
};
