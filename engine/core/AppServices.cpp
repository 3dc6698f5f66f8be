/*
 * Handles page requests, the device id and the quality level, keeping the outcome of each in the
 * object: the addresses accepted, the cached id and the current level.
 */
#include "engine/core/AppServices.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"

namespace engine {

bool AppServices::openURL(const std::string& url) {
  if (std::string problem = describeWebAddressProblem(url); !problem.empty()) {
    logWarning("not opening " + quotedForLog(url) + ": " + problem);
    return false;
  }
  // Recorded before the opener runs, so the list also holds addresses the opener then fails to
  // open.
  opened_.push_back(url);
  if (!opener_) {
    logInfo("would open " + url);
    return true;
  }
  return opener_(url);
}

std::string AppServices::deviceId() {
  if (!deviceId_.empty()) return deviceId_;
  const std::filesystem::path file = dataDir_.empty() ? std::filesystem::path() : dataDir_ / "device-id";
  if (!file.empty()) {
    std::ifstream in(file);
    std::string id;
    // Only the length is checked; a shorter or longer word is replaced by a new id.
    if (in >> id && id.size() == 32) return deviceId_ = id;
  }
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) deviceId_.push_back(hex[rd() % 16]);
  if (!file.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    std::ofstream(file) << deviceId_ << "\n";
  }
  return deviceId_;
}

void AppServices::setQualityLevel(int level) {
  quality_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
  // Listeners are called even when the level stays the same.
  for (auto& f : qualityListeners_) f(quality_);
}

}  // namespace engine
