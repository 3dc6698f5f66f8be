#pragma once
// The player's body and health. So far the health the HUD shows and the sights it consults;
// damage, death, healing and bullet time come with the player's health work.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/Ironsights.h"

class FPSPlayer : public engine::Component {
 public:
  float hitPoints = 100;
  engine::Ref<Ironsights> IronsightsComponent;

  static void reflect(engine::TypeBuilder<FPSPlayer>& t) {
    t.field("hitPoints", &FPSPlayer::hitPoints).field("IronsightsComponent", &FPSPlayer::IronsightsComponent);
  }
};
