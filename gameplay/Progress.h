#pragma once
// The saved progress that several end screens raise.
namespace engine {
class KeyValueStore;
}

/// "LevelsCleared" becomes the current campaign level when it is lower; a replayed earlier level
/// never lowers it.
void raiseLevelsCleared(engine::KeyValueStore& store);
