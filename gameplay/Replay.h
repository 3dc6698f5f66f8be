#pragma once
// Replays on the command line: --replay FILE plays a saved run back, --benchmark LEVEL times one.
namespace engine {
class Application;
}

/// Plays the replay the options name and prints its result line as the built-in player's run
/// does; 2 (with one line) for a file that is not a whole replay of this build.
int runReplay(engine::Application& app);

/// Plays a recorded fight of the options' level at each quality level and prints, per level, the
/// mean frame time and 1 % lows of the window (when there is one) and of the simulation alone.
int runBenchmark(engine::Application& app);
