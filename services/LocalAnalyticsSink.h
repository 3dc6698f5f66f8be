#pragma once
// The analytics of desktop and headless runs: every event goes, as one JSON line with its time
// and the session id, to a file (events.jsonl in the data folder), and stays in memory for the
// scenario runner and tests.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/AnalyticsSink.h"

namespace engine {
class Time;
}

struct AnalyticsEvent {
  std::string name;
  /// "analytics" for the event service, "engine" for the engine's custom events.
  std::string service;
  std::optional<std::pair<std::string, int>> parameter;
  /// Unscaled seconds since the run began.
  double time = 0;
};

class LocalAnalyticsSink : public AnalyticsSink {
 public:
  /// Appends to file (its folder is created). A file that cannot be written is logged once;
  /// the events are still kept in memory.
  LocalAnalyticsSink(const engine::Time& time, std::filesystem::path file);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  std::vector<std::string> eventNames() const;
  const std::string& sessionId() const { return sessionId_; }
  bool collectionEnabled() const { return collectionEnabled_; }
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  double minimumSessionSeconds() const { return minimumSessionSeconds_; }
  double sessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }

  void setCollectionEnabled(bool on) override { collectionEnabled_ = on; }
  void setUserProperty(const std::string& name, const std::string& value) override { userProperties_[name] = value; }
  void setSessionTimes(double minimumSeconds, double timeoutSeconds) override;
  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name, const std::string& parameter, int value) override;
  void sendEngineEvent(const std::string& name) override;

 private:
  void record(AnalyticsEvent event);

  const engine::Time& time_;
  std::filesystem::path path_;
  std::ofstream file_;
  bool fileFailed_ = false;
  std::string sessionId_;
  std::vector<AnalyticsEvent> events_;
  std::map<std::string, std::string> userProperties_;
  bool collectionEnabled_ = false;
  double minimumSessionSeconds_ = 0, sessionTimeoutSeconds_ = 0;
};
