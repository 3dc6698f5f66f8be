#include "engine/core/AppServices.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace engine {

bool AppServices::openURL(const std::string& url) {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
  if (!web || !clean || url.size() <= 8) {
    logWarning("not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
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
  for (auto& f : qualityListeners_) f(quality_);
}

}  // namespace engine
