/*
 * Turns the program's arguments into an AppOptions, or into one line saying what was wrong. A
 * table maps each option that takes a value to a setter, which checks the text and stores it, and
 * to the wording its error message uses. One pass over the arguments handles the flags and the
 * table's options; checks on combinations follow, once all options are known. The help text is
 * plain text kept beside the table, not generated from it.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

// The defaults and ranges quoted here are typed by hand: the defaults 3, 1 and 60 repeat
// AppOptions, and 1..25 or 1..10 repeat the setters' bounds, so a change there has to be made here
// too.
const char* usageText() {
  return R"(Usage: fieldfire [options]

  fieldfire                              start the game in a window (start-up scene)
  fieldfire --headless --scenario FILE   run a scenario without a window
  fieldfire --autoplay [--level N | --survival CHAPTER --wave W]
                                         the built-in player plays
  fieldfire --screenshot FILE --after SECONDS ...
                                         save what the window shows, then quit
  fieldfire --replay FILE                play a saved replay
  fieldfire --benchmark LEVEL            time a recorded fight at each quality level

Options:
  --headless           run without a window (fixed frame time, silent audio)
  --scenario FILE      run the scenario FILE and exit (0 passed, 1 failed, 2 invalid)
  --autoplay           hand the controls to the built-in player
  --level N            campaign level to play, 1..25
  --survival CHAPTER   survival map, 1 Ziyou, 2 Bellum, 3 Turrim
  --wave W             survival wave, 1..10
  --screenshot FILE    save the window to a PNG file, then quit
  --after SECONDS      when to take the screenshot (default 3)
  --data-dir DIR       where saves and logs live (default $XDG_DATA_HOME/fieldfire,
                       else ~/.local/share/fieldfire)
  --seed N             seed of the random numbers, for repeatable runs (default 1)
  --fps N              frames per second of headless runs, 1..1000 (default 60)
  --difficulty K       difficulty row to play, 0 or more
  --quality Q          graphics quality for this run: low, medium, high (or 0..2); not saved,
                       and no frame-time probe picks one
  --bake-navigation FILE
                       with --scenario: once the scenario has passed, write the loaded
                       scene's navigation mesh to FILE (none: remove FILE); the build
                       ships these beside the content
  --record FILE        with --autoplay: save the run as a replay in FILE
  --replay FILE        play the replay FILE (headless or in a window) and print its result line
                       as --autoplay does; a replay of another build, or a damaged file, is
                       refused with exit code 2
  --benchmark LEVEL    replay a recorded fight of LEVEL (the one of --replay FILE, else the
                       built-in player's on seed 1) at each quality level and print the mean
                       frame time and 1 % lows, of the window and of the simulation alone
  --help               print this text
)";
}

namespace {

// from_chars skips no spaces and takes no plus sign; requiring it to stop at the end also refuses
// "12x". Empty or overflowing text comes back as an error code. A number outside lo..hi is still
// written to out, so callers use it only on true.
bool parseInt(const std::string& text, long long lo, long long hi, long long& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// stod throws on text without a number or beyond double's range, which the catch turns into false.
// It also stops early at "3s", caught by the length test, and accepts "inf" and "nan", which
// isfinite refuses.
bool parseReal(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

// Expects the arguments without the program's name, since the first is read as an option like the
// rest. Options are stored as they are met: after a false return o holds whatever came before the
// error, and a repeated option keeps its last value.
bool parseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  using Setter = std::function<bool(const std::string&)>;
  auto integer = [](long long lo, long long hi, auto assign) {
    // Copies the bounds and assign, because the setter outlives this factory call; assign itself
    // still refers to o.
    return Setter([=](const std::string& v) {
      long long x = 0;
      if (!parseInt(v, lo, hi, x)) return false;
      assign(x);
      return true;
    });
  };
  auto text = [](std::string& target) {
    return Setter([&target](const std::string& v) {
      // An empty string in AppOptions stands for an option not given, as the checks below read it,
      // so it cannot be a value.
      if (v.empty()) return false;
      target = v;
      return true;
    });
  };
  const std::map<std::string, std::pair<Setter, const char*>> withValue = {
      {"--scenario", {text(o.scenario), "a file"}},
      {"--screenshot", {text(o.screenshot), "a file"}},
      {"--data-dir", {text(o.dataDir), "a folder"}},
      {"--bake-navigation", {text(o.bakeNavigation), "a file"}},
      {"--record", {text(o.record), "a file"}},
      {"--replay", {text(o.replay), "a file"}},
      {"--benchmark", {integer(1, 25, [&](long long x) { o.benchmark = static_cast<int>(x); }), "a level 1..25"}},
      {"--level", {integer(1, 25, [&](long long x) { o.level = static_cast<int>(x); }), "a level 1..25"}},
      {"--survival", {integer(1, 3, [&](long long x) { o.survival = static_cast<int>(x); }), "a chapter 1..3"}},
      {"--wave", {integer(1, 10, [&](long long x) { o.wave = static_cast<int>(x); }), "a wave 1..10"}},
      {"--seed", {integer(0, 4294967295LL, [&](long long x) { o.seed = static_cast<std::uint32_t>(x); }),
                  "a whole number 0..4294967295"}},
      {"--fps", {integer(1, 1000, [&](long long x) { o.fps = static_cast<int>(x); }), "a whole number 1..1000"}},
      {"--difficulty", {integer(0, 99, [&](long long x) { o.difficulty = static_cast<int>(x); }), "a whole number 0 or more"}},
      {"--quality", {Setter([&](const std::string& v) {
                       static const char* const names[] = {"low", "medium", "high"};
                       for (int i = 0; i < 3; ++i) {
                         // Exact match on the name or its index: "medium" and "1" both store 1,
                         // while "High" and "3" fail.
                         if (v == names[i] || v == std::to_string(i)) {
                           o.quality = i;
                           return true;
                         }
                       }
                       return false;
                     }),
                     "low, medium or high"}},
      {"--after", {Setter([&](const std::string& v) {
                     double d = 0;
                     if (!parseReal(v, d) || d < 0) return false;
                     o.after = d;
                     return true;
                   }),
                   "seconds, 0 or more"}},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (auto it = withValue.find(a); it != withValue.end()) {
      if (i + 1 >= args.size()) {
        error = a + " needs " + it->second.second;
        return false;
      }
      // Steps past the value, so the loop never reads it as an option, even when it starts with
      // dashes.
      const std::string& v = args[++i];
      if (!it->second.first(v)) {
        // With "--level 30" the message reads: --level: "30" is not a level 1..25
        error = a + ": \"" + v + "\" is not " + it->second.second;
        return false;
      }
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return false;
    }
  }
  // These tests run after the loop so that the order of options does not matter: "--wave 5
  // --survival 2" passes. For the optionals they ask whether a value was given, not what it is.
  if (o.wave && !o.survival) {
    error = "--wave needs --survival";
    return false;
  }
  if (o.level && o.survival) {
    error = "--level and --survival cannot be used together";
    return false;
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs a window: leave out --headless";
    return false;
  }
  if (!o.record.empty() && !o.autoplay) {
    error = "--record needs --autoplay (a mission played at the window is kept as a replay on its own)";
    return false;
  }
  // Together with --benchmark a replay is allowed: it supplies the fight to time.
  if (!o.replay.empty() && (o.autoplay || !o.scenario.empty())) {
    error = "--replay cannot be used with --autoplay or --scenario";
    return false;
  }
  if (o.benchmark && (o.autoplay || !o.scenario.empty() || !o.screenshot.empty())) {
    error = "--benchmark cannot be used with --autoplay, --scenario or --screenshot";
    return false;
  }
  if (!o.scenario.empty() && !o.screenshot.empty()) {
    error = "--scenario and --screenshot cannot be used together";
    return false;
  }
  if (!o.bakeNavigation.empty() && (o.scenario.empty() || !o.headless)) {
    error = "--bake-navigation needs --headless --scenario";
    return false;
  }
  return true;
}

}  // namespace engine
