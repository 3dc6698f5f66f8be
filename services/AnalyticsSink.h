#pragma once
// The analytics services as the gateway sees them: the event-analytics service (configuration and
// named events) and the engine's own custom events. The local sink stands in for both; a phone
// build supplies its own subclass. The game never reads anything back.
#include <string>

class AnalyticsSink {
 public:
  /// The names the service predefines for its login event and sign-up-method property.
  static constexpr const char* kLoginEvent = "login";
  static constexpr const char* kSignUpMethod = "sign_up_method";

  virtual ~AnalyticsSink() = default;
  virtual void setCollectionEnabled(bool on) = 0;
  virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void setSessionTimes(double minimumSeconds, double timeoutSeconds) = 0;
  virtual void logEvent(const std::string& name) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameter, int value) = 0;
  /// The engine's analytics: a custom event by name.
  virtual void sendEngineEvent(const std::string& name) = 0;
};
