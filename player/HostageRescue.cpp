/*
 * Chooses one action at a time for a computer-driven player in a hostage level. plan() looks at
 * the pipe pieces, the hint, the HUD, the fire and the guards in that order, and the first case
 * that applies decides the result. The helpers below find the level, the gate and a pipe piece
 * that can be hit. Nothing is remembered between calls, so each plan follows from the current
 * scene alone.
 */
#include "player/HostageRescue.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "gameplay/HostageLevelController.h"
#include "gameplay/LevelController.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/UIController.h"

namespace {

// Rays from the eyes pass the player's own body (11) and what rays ignore (2).
constexpr std::uint32_t kSightMask = ~((1u << 11) | (1u << 2));

// Each link may be missing, for example outside a level, and a null result then tells callers
// there is no rescue to plan.
HostageLevelController* hostageLevel() {
  GameController* gc = GameController::instance.get();
  LevelController* lc = gc ? gc->level.get() : nullptr;
  return lc ? lc->gameObject().getComponent<HostageLevelController>() : nullptr;
}

bool shown(const engine::Ref<engine::GameObject>& o) { return o.get() && o->activeInHierarchy(); }

template <class List>
bool anyShown(const List& list) {
  for (const auto& o : list)
    if (shown(o)) return true;
  return false;
}

}  // namespace

std::optional<glm::vec3> HostageRescue::yardEntrance(engine::World&) {
  HostageLevelController* level = hostageLevel();
  if (!level) return std::nullopt;
  for (PlayerTriggerController* t : level->gameObject().getComponentsInChildren<PlayerTriggerController>())
    if (t->isHostageLevel) return t->transform().position();
  return std::nullopt;
}

// Nearest active pipe piece with a clear line from the eye, or nothing.
std::optional<glm::vec3> HostageRescue::pipeInView(engine::World& world, const glm::vec3& eye) const {
  HostageLevelController* level = hostageLevel();
  auto* physics = world.service<engine::PhysicsLayer>();
  if (!level || !physics) return std::nullopt;
  std::optional<glm::vec3> best;
  float bestDist = 1e9f;
  for (const auto& ref : level->breakablePipObjs) {
    engine::GameObject* piece = ref.get();
    if (!piece || !piece->activeInHierarchy()) continue;
    const glm::vec3 at = piece->transform().position();
    const glm::vec3 to = at - eye;
    const float dist = glm::length(to);
    // Skipping a piece at the eye itself keeps the division below defined, and skipping one no
    // nearer than the best saves its raycast.
    if (dist < 1e-3f || dist >= bestDist) continue;
    // In view when the first thing on the way is the piece itself.
    const auto hit = physics->raycast(eye, to / dist, dist + 1, kSightMask, engine::TriggerInteraction::Ignore);
    // The ray runs one unit past the piece's origin, so a surface lying slightly behind that point
    // is still reached.
    if (hit && hit->gameObject() == piece) {
      best = at;
      bestDist = dist;
    }
  }
  return best;
}

HostageRescue::Plan HostageRescue::plan(engine::World& world, const glm::vec3& eye, bool guardsNear) const {
  Plan p;
  HostageLevelController* level = hostageLevel();
  const UIController* hud = UIController::instanse.get();
  if (!level || !hud || !anyShown(level->breakablePipObjs)) return p;  // freed, or no rescue here
  // Tested before the hidden-HUD case, so a hint that shows while the HUD is hidden still gets its
  // tap.
  if (shown(hud->hintDeatilObj)) {
    if (auto* button = hud->hintDeatilObj->getComponentInChildren<engine::ui::Button>()) {
      p.act = Act::Tap;
      p.button.reset(&button->gameObject());
    }
    return p;
  }
  if (!shown(hud->hudParent)) {
    p.act = Act::Wait;
    return p;
  }
  const bool burning = anyShown(level->fireObjs);
  if (burning) {
    if (auto pipe = pipeInView(world, eye)) {
      p.act = Act::Shoot;
      p.point = *pipe;
      return p;
    }
  }
  // With a fire burning and no pipe piece in view, the player heads for the gate even if guards
  // are near; without a fire, near guards leave the plan at None.
  if (burning || !guardsNear) {
    if (auto gate = yardEntrance(world)) {
      p.act = Act::WalkIn;
      p.point = *gate;
    }
  }
  return p;
}
