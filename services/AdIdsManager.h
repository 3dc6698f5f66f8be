#pragma once
// The gateway's deployment settings, set on the services template beside IntegrationManager.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "services/AdTypes.h"

class AdIdsManager : public engine::Component {
 public:
  /// Start the ad service with its published demonstration key instead of the game's.
  bool TestMode = false;
  BannerPosition bannerPosition = BannerPosition::Top;
  /// The game's application key for the ad service: a secret, never logged or printed.
  std::string mediationAppKey = "b2e9f4a1";

  /// What reading the key through the registry shows (scenario "get", scene writing).
  static constexpr const char* kHiddenKey = "(hidden)";

  static void reflect(engine::TypeBuilder<AdIdsManager>& t);

 private:
  std::string hiddenAppKey() const { return kHiddenKey; }
  void setAppKey(const std::string& key);
};
