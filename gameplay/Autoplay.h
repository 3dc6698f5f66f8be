#pragma once
// The built-in player on the command line (--autoplay --level N, or --survival C --wave W) and
// in scenarios (the autoplay step).
namespace engine {
class Application;
}

/// Plays what the options name from its scene start and prints one JSON line with the
/// outcome; returns 0 whatever the outcome, 2 when the level cannot be played.
int runAutoplay(engine::Application& app);

/// Fills the scenario runner's autoplay hook.
void installAutoplayHook(engine::Application& app);

namespace engine {
class World;
}
void registerAutoplayTypes(engine::World& world);
