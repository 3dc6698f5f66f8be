/*
 * Registers the four per-spawner lists of a wave under the names that reflection knows them by.
 */
#include "gameplay/MultiDimensionalInt.h"

void MultiDimensionalInt::reflect(engine::FieldSetBuilder<MultiDimensionalInt>& b) {
  b.field("NpcCounts", &MultiDimensionalInt::NpcCounts)
      .field("NpcLoads", &MultiDimensionalInt::NpcLoads)
      .field("NpcDelay", &MultiDimensionalInt::NpcDelay)
      .field("NpcTypes", &MultiDimensionalInt::NpcTypes);
}
