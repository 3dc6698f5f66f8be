#pragma once
// Puts the store's changes on disk during play, not only at a clean exit: a phone that kills the
// game a moment after a mission pays out must not take the reward with it. Changes are saved at
// most every few seconds (one small transaction), and always before a scene goes away.
#include "engine/core/System.h"

namespace engine {

class KeyValueStore;
class World;

class StoreAutosave : public System {
 public:
  /// `interval`: the longest, in real seconds, that a change stays only in memory.
  StoreAutosave(World& world, KeyValueStore& store, double interval = 2);
  void lateFrame() override;
  void sceneUnloading() override;

 private:
  void save();

  World& world_;
  KeyValueStore& store_;
  double interval_;
  double lastSave_ = 0;
};

}  // namespace engine
