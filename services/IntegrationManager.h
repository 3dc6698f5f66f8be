#pragma once
// The game's one door to the outside services: rewarded videos (and the ad calls the game makes
// but that show nothing), and analytics events. One lives for the whole run, made at boot from
// the "IntegrationManager" template; everyone reaches it through Instance.
//
//   if (IntegrationManager* ads = IntegrationManager::Instance.get(); ads && ads->HasRewardedVideo())
//     ads->ShowRewardedVideo(whileAlive(*this, [](UIController& ui) { ui.grantContinue(); }));
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "services/AdTypes.h"

class AdIdsManager;
class AdService;
enum class AdNotice;
class AnalyticsSink;

struct InitializeStatus {
  /// The ad service has been started.
  bool Mediation = false;
};

// Read and written as {"Mediation": B}.
template <>
struct engine::Codec<InitializeStatus> {
  static bool read(const Json& j, InitializeStatus& v, ReadContext& ctx);
  static Json write(const InitializeStatus& v, WriteContext& ctx);
};

class IntegrationManager : public engine::Component {
 public:
  static engine::Ref<IntegrationManager> Instance;

  engine::Ref<AdIdsManager> config;
  InitializeStatus isInitialized;
  /// The reward of the video (or offerwall) last requested; one pending reward at a time.
  std::function<void()> rewardCallBack;
  /// Reported by the quit event; nothing in the game changes it.
  int currentLevel = 0;
  bool BannerAppeared = false;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onQuit() override;
  void onDestroy() override;

  // --- For the rest of the game ---------------------------------------------------------------
  bool HasRewardedVideo();
  /// Shows a video if one is available; the callback runs once when the player earns the
  /// reward, never for a video closed early or not shown.
  void ShowRewardedVideo(std::function<void()> _successCallBack);
  /// The interstitial placement hook: no interstitial is ever shown.
  void GameEvent(EventName _request, int onLevel);
  void LoadMainMenu();
  void SetEvent(const std::string& eventName);
  void SetEventWithParam(const std::string& screenName, const std::string& eventName, int value);

  // --- Start-up and the service's own operations ------------------------------------------------
  void InitializeAds();
  void InitializeMediation();
  void InitializeAnalytics();
  bool has(isAvailable _req);
  bool ShowMediationRewardedVideo(std::function<void()> _success);
  bool ShowOfferwalld(std::function<void()> _success);
  void ShowMediationBanner();
  /// The sources of a placement; empty for a value that names none.
  std::vector<adRequest> placement(EventName _request, int level);
  bool showAd(adRequest request);
  bool ShowMediationInterstitial();
  void ShowInterstitial();
  void loadMediationInterstitial();
  void BannerCall(BannerPosition _bannerType);
  void showBanner();
  bool isEditor();

  static void reflect(engine::TypeBuilder<IntegrationManager>& t);

 private:
  AdService* adService() const;
  AnalyticsSink* analytics() const;
  /// Runs the pending reward once and stops listening for rewards.
  void grantReward();
  void onBannerLoaded();
  void onMediationBannerLoadFailed();
  void listenOnce(int& id, AdNotice notice, void (IntegrationManager::*handler)());
  void stopListening(int& id);

  int rewardListener_ = 0, offerwallListener_ = 0;
  int bannerLoadedListener_ = 0, bannerFailedListener_ = 0;
  mutable bool warnedNoAnalytics_ = false;
};

/// A reward that runs only while its owner still exists: a video can end after the scene that
/// asked for it is gone.
template <class C, class F>
std::function<void()> whileAlive(C& owner, F reward) {
  return [ref = engine::Ref<C>(&owner), reward]() mutable {
    if (C* o = ref.get()) reward(*o);
  };
}
