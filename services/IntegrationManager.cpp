/*
 * Connects the game to an ad service and an analytics sink, looking them up in the world at the
 * moment of use, so either may be absent. onStart runs the start-up, which sets the Mediation flag
 * that has() requires before it offers a rewarded video. A reward request stores its callback,
 * subscribes through listenOnce and asks the service to show something; the service's notice later
 * leads to grantReward, which pays the callback. Videos and the offerwall share that one callback.
 * The listener ids use 0 for "not subscribed", a rule that listenOnce and stopListening keep
 * between them.
 */
#include "services/IntegrationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "services/AdIdsManager.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"

engine::Ref<IntegrationManager> IntegrationManager::Instance;

namespace {
constexpr const char* kQuitEvent = "FORCEFULLY ... Game Shutdown at level of : ";
constexpr double kMinimumSessionSeconds = 10;
constexpr double kSessionTimeoutSeconds = 30 * 60;
}  // namespace

// Fields are read into a copy, so a failure leaves v untouched. A missing key keeps its present
// value: {} succeeds and changes nothing, while an unknown key fails.
bool engine::Codec<InitializeStatus>::read(const Json& j, InitializeStatus& v, ReadContext& ctx) {
  if (!j.is_object()) return ctx.fail("expected an object, got " + jsonTypeName(j));
  InitializeStatus next = v;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "Mediation") return ctx.fail("unknown field \"" + it.key() + "\"");
    if (!Codec<bool>::read(*it, next.Mediation, ctx)) return ctx.fail("Mediation: " + ctx.error);
  }
  v = next;
  return true;
}

engine::Json engine::Codec<InitializeStatus>::write(const InitializeStatus& v, WriteContext&) {
  return Json{{"Mediation", v.Mediation}};
}

// --- Lifecycle ------------------------------------------------------------------------------

void IntegrationManager::onCreate() {
  // Replaces whatever config held before, even with null when the object has no AdIdsManager;
  // InitializeAds and ShowMediationBanner check for that.
  config.reset(gameObject().getComponent<AdIdsManager>());
  world().dontDestroyOnLoad(gameObject());
  if (IntegrationManager* earlier = Instance.get(); earlier && earlier != this)
    engine::logWarning("IntegrationManager on \"" + gameObject().name() + "\": a second gateway (the first is on \"" +
                       earlier->gameObject().name() + "\"); the newer one is used");
  Instance.reset(this);
}

void IntegrationManager::onEnable() {
  // The service's other notifications need nothing from the game; only a loaded banner does.
  listenOnce(bannerLoadedListener_, AdNotice::BannerLoaded, &IntegrationManager::onBannerLoaded);
}

// Reward listeners stay subscribed while the component is disabled, so a video already on screen
// can still pay.
void IntegrationManager::onDisable() { stopListening(bannerLoadedListener_); }

// The status is a reflected field and may arrive already set; resetting it keeps has() from
// offering videos before init has succeeded in this run.
void IntegrationManager::onStart() {
  isInitialized = InitializeStatus{};
  InitializeAds();
}

// The level is appended to the event name itself rather than sent as a parameter: at level 3 the
// name ends in ": 3".
void IntegrationManager::onQuit() {
  if (AnalyticsSink* sink = analytics()) sink->sendEngineEvent(kQuitEvent + std::to_string(currentLevel));
}

// Takes the ids by pointer so that stopListening can zero the members themselves. An id that
// onDisable has already cleared is 0 and is skipped.
void IntegrationManager::onDestroy() {
  for (int* id : {&rewardListener_, &offerwallListener_, &bannerLoadedListener_, &bannerFailedListener_})
    stopListening(*id);
}

// --- Start-up -------------------------------------------------------------------------------

void IntegrationManager::InitializeAds() {
  // Returning here skips analytics as well as ads, although InitializeAnalytics reads nothing from
  // config.
  if (!config) {
    engine::logWarning("IntegrationManager on \"" + gameObject().name() +
                       "\": no AdIdsManager on the same object; the outside services are not started");
    return;
  }
  InitializeMediation();
  InitializeAnalytics();
}

void IntegrationManager::InitializeMediation() {
  AdService* ads = adService();
  if (!ads) {
    engine::logWarning("IntegrationManager: no ad service in this run; rewarded videos are not offered");
    return;
  }
  ads->setClientSideCallbacks(true);
  ads->setUserId(world().app().deviceId());
  ads->setConsent(true);
  // TestMode picks the service's own demonstration key, so mediationAppKey is not used in that
  // case. The result is held until the remaining set-up calls are done, and those run even when
  // init returns false.
  const bool started = ads->init(config->TestMode ? ads->demonstrationKey() : config->mediationAppKey);
  ads->validateIntegration();
  ads->setAdaptersDebug(true);
  ads->loadInterstitial();
  // Only a service that really started counts as ready, so a failed start offers no videos.
  isInitialized.Mediation = started;
}

void IntegrationManager::InitializeAnalytics() {
  engine::logInfo("Enabling data collection.");
  AnalyticsSink* sink = analytics();
  if (!sink) return;
  sink->setCollectionEnabled(true);
  sink->setUserProperty(AnalyticsSink::kSignUpMethod, "Google");
  sink->setSessionTimes(kMinimumSessionSeconds, kSessionTimeoutSeconds);
  sink->logEvent(AnalyticsSink::kLoginEvent);
}

// --- Rewarded videos and the offerwall --------------------------------------------------------

bool IntegrationManager::HasRewardedVideo() { return has(isAvailable::MediationRewardedVideo); }

// The result is dropped: when no video is available the callback is neither stored nor run, and
// the caller isn't told. Ask HasRewardedVideo first.
void IntegrationManager::ShowRewardedVideo(std::function<void()> _successCallBack) {
  ShowMediationRewardedVideo(std::move(_successCallBack));
}

// Kinds without a case of their own answer false, including the offerwall, whose availability
// ShowOfferwalld asks of the service directly.
bool IntegrationManager::has(isAvailable _req) {
  switch (_req) {
    case isAvailable::MediationRewardedVideo: {
      AdService* ads = adService();
      return isInitialized.Mediation && ads && ads->isRewardedVideoAvailable();
    }
    case isAvailable::NoAds: return true;
    default: return false;
  }
}

// A refusal returns before anything is stored, so an earlier pending reward and its listener stay
// as they were.
bool IntegrationManager::ShowMediationRewardedVideo(std::function<void()> _success) {
  if (!has(isAvailable::MediationRewardedVideo)) return false;
  // Replaces any reward still pending: if video A was closed early and video B is then earned, B's
  // callback runs and A's is gone.
  rewardCallBack = std::move(_success);
  // One listener however many videos were asked for: a video closed early leaves its listener
  // in place, and a second one would pay the next reward twice.
  listenOnce(rewardListener_, AdNotice::RewardedVideoRewarded, &IntegrationManager::grantReward);
  // Needs no null check, because has() has just found the service.
  adService()->showRewardedVideo();
  return true;
}

// Unlike the video path, this doesn't look at isInitialized and relies on the service's own
// answer. It takes over the same callback, so a pending video reward is replaced.
bool IntegrationManager::ShowOfferwalld(std::function<void()> _success) {
  AdService* ads = adService();
  if (!ads || !ads->isOfferwallAvailable()) return false;
  rewardCallBack = std::move(_success);
  listenOnce(offerwallListener_, AdNotice::OfferwallCredited, &IntegrationManager::grantReward);
  ads->showOfferwall();
  return true;
}

// Handles the video notice and the offerwall notice alike. Both listeners go because they share
// one callback. Unsubscribing from inside the running listener works because AdService::notify
// calls a copy of it.
void IntegrationManager::grantReward() {
  stopListening(rewardListener_);
  stopListening(offerwallListener_);
  // Taken out first: the reward may ask for the next video, and a repeated notice pays nothing.
  std::function<void()> reward = std::move(rewardCallBack);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
  // otherwise the test for a pending reward could not be relied on.
  rewardCallBack = nullptr;
  if (reward) reward();
}

// --- Banners ---------------------------------------------------------------------------------

void IntegrationManager::ShowMediationBanner() {
  AdService* ads = adService();
  if (!ads || !config) return;
  // Usually does nothing, since onEnable has already subscribed; it matters after a failed load,
  // which drops this listener.
  listenOnce(bannerLoadedListener_, AdNotice::BannerLoaded, &IntegrationManager::onBannerLoaded);
  listenOnce(bannerFailedListener_, AdNotice::BannerLoadFailed, &IntegrationManager::onMediationBannerLoadFailed);
  ads->loadBanner(config->bannerPosition);
}

void IntegrationManager::onBannerLoaded() {
  // Once the flag is set, further loaded notices do not call displayBanner again.
  if (BannerAppeared) return;
  if (AdService* ads = adService()) ads->displayBanner();
  BannerAppeared = true;
}

void IntegrationManager::onMediationBannerLoadFailed() {
  stopListening(bannerLoadedListener_);
  BannerAppeared = true;
}

// --- Placements and the calls that show nothing -------------------------------------------------

void IntegrationManager::GameEvent(EventName, int) {}

// The level is ignored: a placement has the same sources at every level.
std::vector<adRequest> IntegrationManager::placement(EventName _request, int) { return AdPlacement::entry(_request); }

bool IntegrationManager::showAd(adRequest) { return false; }
bool IntegrationManager::ShowMediationInterstitial() { return false; }
void IntegrationManager::ShowInterstitial() {}
void IntegrationManager::loadMediationInterstitial() {}
void IntegrationManager::BannerCall(BannerPosition) {}
void IntegrationManager::showBanner() {}
bool IntegrationManager::isEditor() { return false; }

void IntegrationManager::LoadMainMenu() { world().scenes().loadScene(1); }

// --- Analytics -------------------------------------------------------------------------------

void IntegrationManager::SetEvent(const std::string& eventName) {
  if (eventName.empty()) {
    engine::logWarning("IntegrationManager.SetEvent: an event without a name is not sent");
    return;
  }
  if (AnalyticsSink* sink = analytics()) sink->logEvent(eventName);
}

// The first argument becomes the event's name and the second the name of its parameter: ("Shop",
// "Open", 2) logs the event "Shop" with Open = 2.
void IntegrationManager::SetEventWithParam(const std::string& screenName, const std::string& eventName, int value) {
  if (screenName.empty()) {
    engine::logWarning("IntegrationManager.SetEventWithParam: an event without a name is not sent");
    return;
  }
  if (AnalyticsSink* sink = analytics()) sink->logEvent(screenName, eventName, value);
}

// --- Services --------------------------------------------------------------------------------

AdService* IntegrationManager::adService() const { return world().service<AdService>(); }

// Callers must check for null. The warning appears once per component, and its flag is mutable so
// that this const lookup can set it.
AnalyticsSink* IntegrationManager::analytics() const {
  AnalyticsSink* sink = world().service<AnalyticsSink>();
  if (!sink && !warnedNoAnalytics_) {
    warnedNoAnalytics_ = true;
    engine::logWarning("IntegrationManager: no analytics sink in this run; events are dropped");
  }
  return sink;
}

// A non-zero id means already subscribed, which makes repeated calls harmless. With no service the
// id stays 0, so a later call can still subscribe. The listener holds a Ref and resolves it when
// called, so a notice that outlives the component does nothing.
void IntegrationManager::listenOnce(int& id, AdNotice notice, void (IntegrationManager::*handler)()) {
  AdService* ads = adService();
  if (id || !ads) return;
  id = ads->listen(notice, [self = engine::Ref<IntegrationManager>(this), handler] {
    if (IntegrationManager* m = self.get()) (m->*handler)();
  });
}

// The id is zeroed even when the service is gone; a stale value would make listenOnce refuse to
// subscribe again.
void IntegrationManager::stopListening(int& id) {
  if (!id) return;
  if (AdService* ads = adService()) ads->unlisten(id);
  id = 0;
}

// The methods that take a callback are not registered, nor is rewardCallBack, so a pending reward
// is not part of the reflected state.
void IntegrationManager::reflect(engine::TypeBuilder<IntegrationManager>& t) {
  t.field("config", &IntegrationManager::config)
      .field("isInitialized", &IntegrationManager::isInitialized)
      .field("currentLevel", &IntegrationManager::currentLevel)
      .field("BannerAppeared", &IntegrationManager::BannerAppeared)
      .method("HasRewardedVideo", &IntegrationManager::HasRewardedVideo)
      .method("GameEvent", &IntegrationManager::GameEvent)
      .method("LoadMainMenu", &IntegrationManager::LoadMainMenu)
      .method("SetEvent", &IntegrationManager::SetEvent)
      .method("SetEventWithParam", &IntegrationManager::SetEventWithParam)
      .method("InitializeAds", &IntegrationManager::InitializeAds)
      .method("InitializeMediation", &IntegrationManager::InitializeMediation)
      .method("InitializeAnalytics", &IntegrationManager::InitializeAnalytics)
      .method("has", &IntegrationManager::has)
      .method("ShowMediationBanner", &IntegrationManager::ShowMediationBanner)
      .method("placement", &IntegrationManager::placement)
      .method("showAd", &IntegrationManager::showAd)
      .method("ShowMediationInterstitial", &IntegrationManager::ShowMediationInterstitial)
      .method("ShowInterstitial", &IntegrationManager::ShowInterstitial)
      .method("loadMediationInterstitial", &IntegrationManager::loadMediationInterstitial)
      .method("BannerCall", &IntegrationManager::BannerCall)
      .method("showBanner", &IntegrationManager::showBanner)
      .method("isEditor", &IntegrationManager::isEditor);
}
