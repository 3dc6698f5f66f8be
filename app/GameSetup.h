#pragma once
// The game's part of the program: its types and its boot step, shared by main() and the fuzzers.
#include "engine/app/Application.h"

namespace engine {
class World;
}

/// Each subsystem adds its types here; one line each.
void registerGameTypes(engine::World& world);
/// Each subsystem's boot step, run once before the first scene.
void bootGame(engine::Application& app);
