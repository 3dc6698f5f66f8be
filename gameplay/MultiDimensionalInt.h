#pragma once
// One wave of a wave sequencer: entry i of each list is what spawner i of the sequencer makes in
// that wave.
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

struct MultiDimensionalInt {
  /// NPCs to make in all.
  std::vector<int> NpcCounts;
  /// NPCs alive at once.
  std::vector<int> NpcLoads;
  /// Seconds between two spawns.
  std::vector<float> NpcDelay;
  /// "template:..." of the NPC to make.
  std::vector<engine::AssetRef> NpcTypes;

  static void reflect(engine::FieldSetBuilder<MultiDimensionalInt>& b);
};
