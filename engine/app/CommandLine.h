#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;
  std::string scenario;
  bool autoplay = false;
  std::optional<int> level;       // campaign level 1..25
  std::optional<int> survival;    // survival chapter 1..3
  std::optional<int> wave;        // survival wave 1..10
  std::string screenshot;
  double after = 3;               // seconds before the screenshot
  std::string dataDir;
  std::uint32_t seed = 1;
  int fps = 60;
  std::optional<int> difficulty;
  std::optional<int> quality;     // graphics quality level 0..2 for this run only
  std::string bakeNavigation;     // write the navigation mesh of the scene this file is named after
  std::string record;             // with --autoplay: save the run as a replay
  std::string replay;             // play a saved replay
  std::optional<int> benchmark;   // time a recorded fight of this level
  bool help = false;
};

/// The text --help prints (and the README repeats).
const char* usageText();

/// Parses argv; on a wrong option or value returns false with one line naming it.
bool parseCommandLine(const std::vector<std::string>& args, AppOptions& out, std::string& error);

}  // namespace engine
