// The scenario reader: the file is loaded and checked as `--scenario` does before running
// anything, and a valid one has its prelude (seed, store, statics) applied.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Application& app = fuzz::headlessApp();
  static const std::string file = (fuzz::scratch() / "fuzzed-scenario.json").string();
  fuzz::writeFile(file, data, size);

  engine::LogCapture quiet;
  std::ostringstream printed;
  engine::ScenarioRunner::Host host;
  host.world = &app.world();
  host.store = &app.store();
  host.hooks = &app.scenarioHooks();
  host.out = &printed;
  engine::ScenarioRunner runner(host);
  engine::Json scenario;
  std::string error;
  if (engine::ScenarioRunner::loadFile(file, scenario, error) && runner.validate(scenario, file, error))
    runner.applyPrelude(scenario, error);
  app.store().deleteAll();
  return 0;
}
