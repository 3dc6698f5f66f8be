#pragma once
// A thrown flashbang's burst (its GrenadeObject's fuse sets it off): a bang, a white-out of the
// player's screen as strong as he faced it, and a few blind seconds for soldiers who looked at it.
// Nothing is blinded behind cover, and nobody beyond flashRadius.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

class FlashEffectController;

class FlashbangObject : public engine::Component {
 public:
  float flashRadius = 15;
  /// Blind seconds for a soldier who faced it from close by.
  float blindTime = 5;
  engine::AssetRef bangSound{"sound", "flashbang_bang"};
  /// 0: a one-off object, removed after the burst; otherwise the pool it goes back to.
  int objectPoolIndex = 0;
  /// The player's white-out; empty: the scene's.
  engine::Ref<FlashEffectController> whiteOut;

  /// How much a viewer at `eye` looking along `forward` is blinded (0..1): full when the burst
  /// is in front of him and near, nothing when it is behind him, hidden or out of range.
  float exposure(glm::vec3 eye, glm::vec3 forward, const engine::GameObject* viewer) const;
  void Burst();

  static void reflect(engine::TypeBuilder<FlashbangObject>& t);

 private:
  bool inSight(glm::vec3 eye, const engine::GameObject* viewer) const;
};
