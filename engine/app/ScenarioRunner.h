#pragma once
// Runs a scenario file against the real game: the format is the project's scenario format
// (see README). Prints one JSON line per get, storeGet, events and failed check, then
// "N passed, M failed". Exit codes: 0 all passed, 1 a check failed, 2 the scenario is invalid.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/app/ScenarioHooks.h"
#include "engine/reflect/Json.h"

namespace engine {

class World;
class KeyValueStore;

class ScenarioRunner {
 public:
  struct Host {
    World* world = nullptr;
    KeyValueStore* store = nullptr;
    const ScenarioHooks* hooks = nullptr;
    int fps = 60;
    /// Runs one frame of 1/fps.
    std::function<void()> frame;
    /// Loads the first scene (name, or empty for build index 0) now; false with a message.
    std::function<bool(const std::string& scene, std::string& error)> loadFirstScene;
    std::ostream* out = nullptr;
  };

  explicit ScenarioRunner(Host host) : host_(std::move(host)) {}

  /// Checks the whole file first: an invalid scenario runs nothing.
  bool validate(const Json& scenario, const std::string& label, std::string& error) const;
  /// The scenario's seed, store, statics and ads, applied before the first scene loads.
  bool applyPrelude(const Json& scenario, std::string& error);
  /// Returns the exit code.
  int run(const Json& scenario, const std::string& label);

  static bool loadFile(const std::string& path, Json& out, std::string& error);

 private:
  bool validateSteps(const Json& steps, const std::string& where, std::string& error) const;
  bool validateStep(const Json& step, const std::string& where, std::string& error) const;
  /// False when the scenario turned out invalid at run time (message in invalid_).
  bool runSteps(const Json& steps, const std::string& where);
  bool runStep(const Json& step, const std::string& where);
  void check(bool ok, const std::string& where, const Json& step, const Json& actual, const std::string& message);
  bool compare(const Json& step, const Json& actual, std::string& message) const;
  Json readStore(const std::string& key, const Json* sample) const;
  void notAvailable(const std::string& what, const std::string& where);
  void print(const Json& line);
  void frames(long n);

  Host host_;
  int passed_ = 0;
  int failed_ = 0;
  std::string invalid_;
};

}  // namespace engine
