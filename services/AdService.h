#pragma once
// The ad-mediation service as the gateway sees it. The local service stands in for the phone's
// SDK; a phone build supplies its own subclass. Notifications reach their listeners only from
// pump(), which the frame calls on the main thread, so a listener never runs inside the call
// that caused it.
#include <functional>
#include <string>
#include <vector>

#include "services/AdTypes.h"

enum class AdNotice {
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialShowSucceeded,
  InterstitialShowFailed,
  InterstitialClosed,
  InterstitialClicked,
  InterstitialOpened,
  BannerLoaded,
  BannerLoadFailed,
  BannerClicked,
  BannerScreenPresented,
  BannerScreenDismissed,
  BannerLeftApplication,
  RewardedVideoOpened,
  RewardedVideoClosed,
  RewardedVideoAvailabilityChanged,
  RewardedVideoStarted,
  RewardedVideoEnded,
  RewardedVideoShowFailed,
  /// The player earned the reward of the video on screen.
  RewardedVideoRewarded,
  OfferwallCredited,
};

class AdService {
 public:
  virtual ~AdService() = default;

  // Start-up, in the order the gateway makes these calls.
  virtual void setClientSideCallbacks(bool on) = 0;
  virtual void setUserId(const std::string& id) = 0;
  virtual void setConsent(bool consent) = 0;
  /// The service's published demonstration key, for test builds.
  virtual std::string demonstrationKey() const = 0;
  /// Starts the service; false when it cannot start. The key is a secret: never log it.
  virtual bool init(const std::string& appKey) = 0;
  virtual void validateIntegration() = 0;
  virtual void setAdaptersDebug(bool on) = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;
  virtual bool isOfferwallAvailable() const = 0;
  virtual void showOfferwall() = 0;
  virtual void loadBanner(BannerPosition where) = 0;
  virtual void displayBanner() = 0;

  /// Once a frame on the main thread: delivers the notifications that are due.
  virtual void pump() = 0;

  /// Returns an id for unlisten (never 0).
  int listen(AdNotice notice, std::function<void()> listener);
  void unlisten(int id);
  int listenerCount(AdNotice notice) const;

 protected:
  /// Runs the listeners of the notice; those added or removed meanwhile are honoured.
  void notify(AdNotice notice);

 private:
  struct Listener {
    int id;
    AdNotice notice;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};
