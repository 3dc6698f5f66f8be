/*
 * Each burst is made of short-lived child objects. A coin gets a rect and an image, then a move
 * and a fade of equal length, and is destroyed when both end. No list of coins is kept, so bursts
 * may overlap.
 */
#include "frontend/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweener.h"

namespace {
constexpr const char* kCoinName = "Coin";
constexpr int kMostCoins = 64;  // a burst larger than this is clipped, not a stall
}  // namespace

// The sound plays even when count is zero or negative. A count of 100 gives 64 coins, and -5 gives
// none.
void CoinBurst::Emit(int count) {
  if (auto* sound = gameObject().getComponent<engine::AudioSource>()) sound->Play();
  engine::World& w = world();
  const int coins = std::clamp(count, 0, kMostCoins);
  for (int i = 0; i < coins; ++i) {
    engine::GameObject& coin = w.createObject(kCoinName, &gameObject());
    auto& rect = coin.addComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {coinSize, coinSize};
    auto& image = coin.addComponent<engine::ui::Image>();
    image.sprite = coinSprite;
    image.color = coinColor;
    // Coins fly over buttons, and would take their touches if they could be hit.
    image.raycastTarget = false;
    // A full turn in radians; angle 0 with distance 100 ends at (100, 0).
    const float angle = w.random().range(0.0f, 6.2831853f);
    const float distance = w.random().range(minDistance, maxDistance);
    engine::ui::tweenLocalPosition(coin, glm::vec3(std::cos(angle) * distance, std::sin(angle) * distance, 0),
                                   lifetime, engine::ui::Ease::EaseOutQuad);
    engine::ui::tweenAlpha(coin, 0.0f, lifetime, engine::ui::Ease::EaseInQuad);
    w.destroy(coin, lifetime);
  }
}

void CoinBurst::reflect(engine::TypeBuilder<CoinBurst>& t) {
  t.field("coinSprite", &CoinBurst::coinSprite)
      .field("coinColor", &CoinBurst::coinColor)
      .field("coinSize", &CoinBurst::coinSize)
      .field("minDistance", &CoinBurst::minDistance)
      .field("maxDistance", &CoinBurst::maxDistance)
      .field("lifetime", &CoinBurst::lifetime)
      .method("Emit", &CoinBurst::Emit);
}
