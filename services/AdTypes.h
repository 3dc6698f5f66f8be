#pragma once
// The names the game and the ad gateway share: placements, what can be asked about, ad sources,
// where a banner goes, and the table of sources per placement.
#include <array>
#include <vector>

/// An ad placement: the moment of the game at which an interstitial could be shown.
enum class EventName {
  OnLoading = 0,
  OnHomeButton = 1,
  OnNextButton = 2,
  OnReplayButton = 3,
  OnGamePause = 4,
  OnGameFail = 5,
  OnGameComplete = 6,
  OnMoreGames = 7,
  OnExitScreen = 8,
  OnSettingsScreen = 9,
};

/// What IntegrationManager::has is asked about.
enum class isAvailable {
  EngineRewarded = 0,
  EngineInterstitial = 1,
  MediationInterstitial = 2,
  MediationRewardedVideo = 3,
  MediationOfferWall = 4,
  NoAds = 5,
};

/// An ad source.
enum class adRequest { EngineAds = 0, Mediation = 1, None = 2 };

enum class BannerPosition { Top = 0, Bottom = 1 };

/// Ad sources per placement, in priority order. Every placement asks the engine's own ads first
/// and the mediation service second.
struct AdPlacement {
  using Sources = std::array<adRequest, 2>;
  static constexpr Sources kEngineThenMediation{adRequest::EngineAds, adRequest::Mediation};

  static constexpr Sources OnLoading = kEngineThenMediation;
  static constexpr Sources OnHomeButton = kEngineThenMediation;
  static constexpr Sources OnNextButton = kEngineThenMediation;
  static constexpr Sources OnReplayButton = kEngineThenMediation;
  static constexpr Sources OnGamePause = kEngineThenMediation;
  static constexpr Sources OnGameFail = kEngineThenMediation;
  static constexpr Sources OnGameComplete = kEngineThenMediation;
  static constexpr Sources OnMoreGames = kEngineThenMediation;
  static constexpr Sources OnExitScreen = kEngineThenMediation;
  static constexpr Sources OnSettingsScreen = kEngineThenMediation;

  /// The entry of a placement; empty for a value that names none.
  static std::vector<adRequest> entry(EventName placement);
};
