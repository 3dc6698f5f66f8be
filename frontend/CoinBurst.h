#pragma once
// The coin burst that goes with every spend and credit of Dollars: small coins fly out of the
// object and fade, and the object's own audio source (the coin sound) plays. Drawn by the UI
// layer, so it needs nothing but a canvas.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

class CoinBurst : public engine::Component {
 public:
  engine::AssetRef coinSprite{"sprite", "circle"};
  engine::Color coinColor{1.0f, 0.8f, 0.25f, 1.0f};
  float coinSize = 22;
  /// How far the coins fly (canvas units) and how long they live.
  float minDistance = 60, maxDistance = 150;
  float lifetime = 0.6f;

  /// Sends out `count` coins and plays the coin sound.
  void Emit(int count);

  static void reflect(engine::TypeBuilder<CoinBurst>& t);
};
