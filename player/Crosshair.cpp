/*
 * Turns the weapon and movement of the player into a gap and a colour for the four ticks. Each
 * frame onUpdate looks for a new shot, lets the shot and movement blooms settle, clamps their sum
 * into gap and then calls layOut, which places the ticks from it. aimsAtEnemy sets onEnemy next,
 * and paint compares that with the colour last drawn. Without a player there is no movement bloom
 * and no enemy colour.
 */
#include "player/Crosshair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "player/CameraControl.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "enemies/HostileTarget.h"

namespace {
// kTicks and kTickDirections share their index, so a change of order in one needs the same in the
// other.
constexpr const char* kTicks[] = {"Top", "Bottom", "Left", "Right"};
const glm::vec2 kTickDirections[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
}  // namespace

void Crosshair::onStart() {
  if (!player) player = world().findObjectOfType<FPSPlayer>();
  if (engine::GameObject* tick = gameObject().findChild("Top/Tick"))
    if (const auto* image = tick->getComponent<engine::ui::Image>()) normalColor_ = image->color;
  gap = restGap;
  layOut();
}

void Crosshair::onUpdate() {
  const float dt = world().time().deltaTime();
  const FPSPlayer* body = player.get();
  const HeldWeapon weapon = body ? body->currentWeapon() : HeldWeapon();
  // Each shot of the gun in hand opens the gap; a gun just drawn has fired nothing yet.
  if (weapon.behavior() != lastWeapon_) {
    lastWeapon_ = weapon.behavior();
    lastShot_ = weapon.shootStartTime();
  } else if (weapon.shootStartTime() != lastShot_) {
    lastShot_ = weapon.shootStartTime();
    shotBloom_ += shotBloom;
  }
  // The share of the remaining way covered in this frame, which keeps the settling independent of
  // the frame rate: at 60 frames a second and settleTime 0.22 it is 1 - exp(-0.0167 / 0.22), about
  // 0.07. With no time passed it is 0, and the floor of 0.001 avoids dividing by zero.
  const float settle = dt > 0 ? 1 - std::exp(-dt / std::max(1e-3f, settleTime)) : 0.f;
  shotBloom_ -= shotBloom_ * settle;
  moveBloom_ += (bloomTarget() - moveBloom_) * settle;
  // Three quick shots while walking can ask for nearly 14 + 21 + 9 = 44 and show 42. The inner max
  // keeps the upper bound from dropping below the lower one, which std::clamp does not allow.
  gap = std::clamp(restGap + shotBloom_ + moveBloom_, restGap, std::max(restGap, maxGap));
  layOut();
  onEnemy = aimsAtEnemy();
  paint();
}

float Crosshair::bloomTarget() const {
  const FPSPlayer* body = player.get();
  const FPSRigidBodyWalker* walker = body ? body->FPSWalkerComponent.get() : nullptr;
  if (!walker) return 0;
  if (!walker->grounded) return moveBloom * 1.5f;
  return walker->moving ? moveBloom : 0.f;
}

bool Crosshair::aimsAtEnemy() const {
  const FPSPlayer* body = player.get();
  const CameraControl* control = body ? body->CameraControlComponent.get() : nullptr;
  const engine::GameObject* cam = control ? control->mainCamObj.get() : nullptr;
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!cam || !physics) return false;
  const glm::vec3 dir = body->currentWeapon().weaponLookDirection(cam->transform().forward());
  const auto hit =
      physics->raycast(cam->transform().position(), dir, range, body->bulletMask, engine::TriggerInteraction::Ignore);
  const engine::GameObject* target = hit ? hit->gameObject() : nullptr;
  return target && isLivingEnemyHitBox(*target);
}

void Crosshair::layOut() {
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* tick = gameObject().findChild(kTicks[i]);
    auto* rect = tick ? tick->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) continue;
    const glm::vec2 along = glm::abs(kTickDirections[i]);
    // Half the tick's length along its own axis is added to the gap: a tick 10 long at gap 14 is
    // placed at 19.
    const float half = glm::dot(rect->sizeDelta, along) * 0.5f;
    rect->setAnchoredPosition(kTickDirections[i] * (gap + half));
  }
}

void Crosshair::paint() {
  // The images are touched only when the state changes; painted_ lets the first call through, when
  // there is nothing to compare with.
  if (painted_ && paintedEnemy_ == onEnemy) return;
  painted_ = true;
  paintedEnemy_ = onEnemy;
  const engine::Color colour = onEnemy ? enemyColor : normalColor_;
  for (engine::GameObject* child : gameObject().children())
    if (engine::GameObject* tick = child->findChild("Tick"))
      if (auto* image = tick->getComponent<engine::ui::Image>()) image->color = colour;
}

void Crosshair::reflect(engine::TypeBuilder<Crosshair>& t) {
  // onEnemy and gap are results: onUpdate overwrites them each frame, so a value set from outside
  // does not last.
  t.field("player", &Crosshair::player)
      .field("enemyColor", &Crosshair::enemyColor)
      .field("restGap", &Crosshair::restGap)
      .field("maxGap", &Crosshair::maxGap)
      .field("shotBloom", &Crosshair::shotBloom)
      .field("moveBloom", &Crosshair::moveBloom)
      .field("settleTime", &Crosshair::settleTime)
      .field("range", &Crosshair::range)
      .field("onEnemy", &Crosshair::onEnemy)
      .field("gap", &Crosshair::gap);
}
