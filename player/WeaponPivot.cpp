#include "player/WeaponPivot.h"

#include "engine/anim/MotionPlayer.h"
#include "engine/core/GameObject.h"

namespace {
void playOn(engine::GameObject& pivot, const char* motion, float speed) {
  if (auto* m = pivot.getComponent<engine::MotionPlayer>(); m && m->hasClip(motion)) m->play(motion, speed);
}
}  // namespace

void WeaponPivot::PlayJumpAnim() { playOn(gameObject(), "WeaponJump", jumpAnimSpeed); }
void WeaponPivot::PlayLandAnim() { playOn(gameObject(), "WeaponLand", landAnimSpeed); }
