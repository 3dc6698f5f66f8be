/*
 * Jump and land calls each pick a clip and speed, and one shared helper plays it.
 */
#include "player/WeaponPivot.h"

#include "engine/anim/MotionPlayer.h"

void WeaponPivot::play(const char* motion, float speed) {
  if (!pivot) pivot = gameObject().findChild("Pivot");
  engine::GameObject& target = pivot ? *pivot : gameObject();
  // Without a MotionPlayer or the named clip, the call does nothing.
  if (auto* m = target.getComponent<engine::MotionPlayer>(); m && m->hasClip(motion)) m->play(motion, speed);
}

void WeaponPivot::PlayJumpAnim() { play("WeaponJump", jumpAnimSpeed); }
void WeaponPivot::PlayLandAnim() { play("WeaponLand", landAnimSpeed); }
