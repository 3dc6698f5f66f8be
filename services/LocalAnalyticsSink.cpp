/*
 * Keeps analytics events in memory and appends them to a file, one JSON object per line. Both
 * logEvent forms and sendEngineEvent build an event and hand it to record, which stamps the time,
 * writes the line and stores the event. Once opening or writing fails, fileFailed_ stays set and
 * events go to memory alone.
 */
#include "services/LocalAnalyticsSink.h"

#include <chrono>
#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Json.h"

namespace {

// Sessions must differ from run to run even with the same seed, so this draws from the device,
// not from the game's seeded generator.
std::string newSessionId() {
  std::random_device device;
  // Two draws fill the high and low 32 bits; the clock is mixed in so that ids still vary where
  // random_device repeats its sequence.
  const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                             static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  static const char* hex = "0123456789abcdef";
  std::string id(16, '0');
  // Highest digit first: i = 0 shifts by 60 bits and i = 15 by 0, so leading zeros are kept.
  for (int i = 0; i < 16; ++i) id[static_cast<std::size_t>(i)] = hex[(bits >> (4 * (15 - i))) & 0xf];
  return id;
}

std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  // A four-digit year gives 20 characters plus the terminator, which fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

LocalAnalyticsSink::LocalAnalyticsSink(const engine::Time& time, std::filesystem::path file)
    : time_(time), path_(std::move(file)), sessionId_(newSessionId()) {
  // The error code keeps a failed directory creation from throwing; the open below then fails and
  // is reported.
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // Appending keeps the lines of earlier runs, which the session id tells apart.
  file_.open(path_, std::ios::app);
  if (!file_) {
    fileFailed_ = true;
    engine::logWarning("analytics: cannot write " + path_.string() + "; events are kept in memory only");
  }
}

std::vector<std::string> LocalAnalyticsSink::eventNames() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const AnalyticsEvent& e : events_) names.push_back(e.name);
  return names;
}

void LocalAnalyticsSink::setSessionTimes(double minimumSeconds, double timeoutSeconds) {
  minimumSessionSeconds_ = minimumSeconds;
  sessionTimeoutSeconds_ = timeoutSeconds;
}

void LocalAnalyticsSink::logEvent(const std::string& name) { record({name, "analytics", std::nullopt, 0}); }

void LocalAnalyticsSink::logEvent(const std::string& name, const std::string& parameter, int value) {
  record({name, "analytics", std::make_pair(parameter, value), 0});
}

void LocalAnalyticsSink::sendEngineEvent(const std::string& name) { record({name, "engine", std::nullopt, 0}); }

// Callers pass 0 as the time, and it is overwritten here.
void LocalAnalyticsSink::record(AnalyticsEvent event) {
  event.time = time_.unscaledTime();
  if (!fileFailed_) {
    engine::Json line = engine::Json::object();
    line["time"] = event.time;
    line["clock"] = utcNow();
    line["session"] = sessionId_;
    line["event"] = event.name;
    // A line without "service" therefore belongs to the analytics service.
    if (event.service != "analytics") line["service"] = event.service;
    // The double braces make an object: Open with 2 becomes {"Open": 2}.
    if (event.parameter) line["param"] = {{event.parameter->first, event.parameter->second}};
    // Names come from code and content: a stray byte is replaced rather than losing the event.
    file_ << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    file_.flush();  // a crash right after must not lose what was sent
    if (!file_) {
      fileFailed_ = true;
      engine::logWarning("analytics: writing " + path_.string() + " failed; further events are kept in memory only");
    }
  }
  // Comes last because it moves the event away, and runs whether or not the write succeeded.
  events_.push_back(std::move(event));
}
