// fieldfire: the command line, then the application with the game's subsystems.
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "gameplay/Autoplay.h"
#include "gameplay/Replay.h"

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  // The list starts at argv + 1, so the parser does not see the program's name. A refusal ends
  // with status 2 before an Application exists.
  if (!engine::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "fieldfire: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << engine::usageText();
    return 0;
  }
  // The engine reaches the game through these functions, passed in by position.
  engine::Application app(options, engine::Application::Game{registerGameTypes, bootGame, runAutoplay, runReplay, runBenchmark});
  return app.run();
}
