#include "services/AdIdsManager.h"

void AdIdsManager::setAppKey(const std::string& key) {
  // A scene written out and read back carries the placeholder: keep the key already set.
  if (key != kHiddenKey) mediationAppKey = key;
}

void AdIdsManager::reflect(engine::TypeBuilder<AdIdsManager>& t) {
  t.field("TestMode", &AdIdsManager::TestMode)
      .field("bannerPosition", &AdIdsManager::bannerPosition)
      .property("mediationAppKey", &AdIdsManager::hiddenAppKey, &AdIdsManager::setAppKey);
}
