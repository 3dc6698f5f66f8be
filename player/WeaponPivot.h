#pragma once
// Dips the guns when the player jumps and lands (the walker calls it on the weapon holder), on
// top of whatever the weapon itself is playing: the motion plays on the pivot between the holder
// and the weapons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class WeaponPivot : public engine::Component {
 public:
  /// The object whose MotionPlayer dips; empty: the child named "Pivot", else this object.
  engine::Ref<engine::GameObject> pivot;
  /// Speeds of the jump and landing motions.
  float jumpAnimSpeed = 1, landAnimSpeed = 1;

  void PlayJumpAnim();
  void PlayLandAnim();

  static void reflect(engine::TypeBuilder<WeaponPivot>& t) {
    t.field("pivot", &WeaponPivot::pivot)
        .field("jumpAnimSpeed", &WeaponPivot::jumpAnimSpeed)
        .field("landAnimSpeed", &WeaponPivot::landAnimSpeed)
        .method("PlayJumpAnim", &WeaponPivot::PlayJumpAnim)
        .method("PlayLandAnim", &WeaponPivot::PlayLandAnim);
  }

 private:
  void play(const char* motion, float speed);
};
