#pragma once
// The pivot between the weapon holder and the weapons: it dips the guns when the player jumps
// and lands (the walker calls it), on top of whatever the weapon itself is playing.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class WeaponPivot : public engine::Component {
 public:
  /// Speeds of the jump and landing motions.
  float jumpAnimSpeed = 1, landAnimSpeed = 1;

  void PlayJumpAnim();
  void PlayLandAnim();

  static void reflect(engine::TypeBuilder<WeaponPivot>& t) {
    t.field("jumpAnimSpeed", &WeaponPivot::jumpAnimSpeed)
        .field("landAnimSpeed", &WeaponPivot::landAnimSpeed)
        .method("PlayJumpAnim", &WeaponPivot::PlayJumpAnim)
        .method("PlayLandAnim", &WeaponPivot::PlayLandAnim);
  }
};
