#pragma once
// What the application offers the game: quitting, web pages, the clipboard, identifiers, the
// quality level.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AppServices {
 public:
  /// Only addresses that pass describeWebAddressProblem are opened; anything else is refused
  /// with one log line. Returns whether the page was handed to the platform.
  bool openURL(const std::string& url);
  /// The application plugs in the platform's opener (never a shell) when the player is at a
  /// window. Without one (headless runs, scenarios) the request is only recorded and logged.
  void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  bool hasUrlOpener() const { return static_cast<bool>(opener_); }
  const std::vector<std::string>& openedUrls() const { return opened_; }

  /// The text on the clipboard: the platform's at a window, else one kept here (headless runs,
  /// scenarios and tests see what the game put there, or what a test did). A platform clipboard
  /// that gives nothing (none on this display) falls back on what the game put there last.
  std::string clipboardText() const {
    std::string text = clipboardGet_ ? clipboardGet_() : std::string();
    return text.empty() ? clipboard_ : text;
  }
  void setClipboardText(const std::string& text) {
    if (clipboardSet_) clipboardSet_(text);
    clipboard_ = text;
  }
  void setClipboard(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    clipboardGet_ = std::move(get);
    clipboardSet_ = std::move(set);
  }

  /// True when a person plays at a window; false in headless runs, scenarios, the built-in
  /// player and tests, where the game's debug keys may take keys the desktop controls use.
  bool playedAtWindow() const { return playedAtWindow_; }
  void setPlayedAtWindow(bool played) { playedAtWindow_ = played; }

  const std::string& applicationId() const { return applicationId_; }
  /// A random identifier made on first use and kept in the data folder.
  std::string deviceId();
  void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

  int qualityLevel() const { return quality_; }
  /// Levels 0..qualityNames()-1; others are clamped.
  void setQualityLevel(int level);
  const std::vector<std::string>& qualityNames() const { return qualityNames_; }
  void onQualityChanged(std::function<void(int)> f) { qualityListeners_.push_back(std::move(f)); }

 private:
  std::function<bool(const std::string&)> opener_;
  std::vector<std::string> opened_;
  std::string clipboard_;
  std::function<std::string()> clipboardGet_;
  std::function<void(const std::string&)> clipboardSet_;
  bool playedAtWindow_ = false;
  std::string applicationId_ = "com.fieldfire.game";
  std::string deviceId_;
  std::filesystem::path dataDir_;
  int quality_ = 0;
  std::vector<std::string> qualityNames_ = {"Low", "Medium", "High"};
  std::vector<std::function<void(int)>> qualityListeners_;
};

}  // namespace engine
