#include "player/BombRun.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "gameplay/BombCollisionController.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/UIController.h"

namespace {

// Well beyond the blast's 7 m, so a stumble or a late corner still leaves it safe.
constexpr float kClearDistance = 16;
// Escape spots are looked for this far from the bomb, all round it.
constexpr float kEscapeRadius = 19;
constexpr int kEscapeDirections = 16;
// A finger of its own, apart from the mouse and the fingers a person would use.
// A tap that did not take (the button still up) is tried again after this long.
constexpr float kTapRetry = 0.4f;
// Well inside the zone (a square of 4 m), and out of it again.
constexpr float kInZone = 1.2f, kStepOut = 4.5f;
// How long a grey button in the zone is waited on before stepping out and in.
constexpr float kGreyPatience = 1.0f;

const PlayerTriggerController* plantZone(const LevelController& level) {
  for (const PlayerTriggerController* t : level.gameObject().getComponentsInChildren<PlayerTriggerController>())
    if (t->isPlantBombLevel) return t;
  return nullptr;
}

engine::GameObject* plantButton() {
  const GameController* gc = GameController::instance.get();
  const UIController* hud = gc ? gc->ui.get() : nullptr;
  return hud ? hud->bombBtn.get() : nullptr;
}

}  // namespace

void BombRun::update(engine::World& world, glm::vec3 at, float dt) {
  step_ = Step::None;
  goal_.reset();
  const GameController* gc = GameController::instance.get();
  const LevelController* level = gc ? gc->level.get() : nullptr;
  const PlayerTriggerController* zone = level ? plantZone(*level) : nullptr;
  if (!zone) return;
  const engine::GameObject* armed = level->plantedBomb.get();
  if (armed && armed->activeInHierarchy()) {
    const glm::vec3 bomb = armed->transform().position();
    bombAt_ = bomb + glm::vec3(0, 0.5f, 0);
    if (!escapeTo_) chooseEscape(world, at, bomb);
    goal_ = escapeTo_;
    step_ = glm::distance(at, bomb) < kClearDistance ? Step::Escape : Step::Clear;
    return;
  }
  if (const auto* pickup = level->gameObject().getComponentInChildren<BombCollisionController>()) {
    step_ = Step::Fetch;
    goal_ = pickup->transform().position();
    return;
  }
  engine::GameObject* button = plantButton();
  if (!button || !button->activeInHierarchy()) return;
  const auto* widget = button->getComponent<engine::ui::Button>();
  if (widget && widget->interactable) {
    step_ = Step::Plant;
    tapPlantButton(world, dt);
    return;
  }
  step_ = Step::Carry;
  const glm::vec3 centre = zone->transform().position();
  goal_ = centre;
  // Standing in the zone with the button grey (something else left the zone): step out and in
  // again, as a player would.
  const float fromCentre = std::hypot(at.x - centre.x, at.z - centre.z);
  if (stepOut_) {
    if (fromCentre > kStepOut - 0.5f) stepOut_ = false;
    else goal_ = centre + glm::vec3(kStepOut, 0, 0);
  } else if (fromCentre < kInZone) {
    greyFor_ += dt;
    if (greyFor_ > kGreyPatience) {
      stepOut_ = true;
      greyFor_ = 0;
    }
  } else {
    greyFor_ = 0;
  }
}

void BombRun::tapPlantButton(engine::World& world, float dt) {
  engine::GameObject* button = plantButton();
  if (!button) return;
  // Down one frame, up the next.
  if (tap_.down()) {
    tap_.lift(world);
    tapWait_ = kTapRetry;
    return;
  }
  tapWait_ -= dt;
  if (tapWait_ > 0) return;
  tap_.press(world, *button);
}

void BombRun::chooseEscape(engine::World& world, glm::vec3 at, glm::vec3 bomb) {
  // The nearest spot round the bomb that the way there leads to; failing any, straight away
  // from the bomb.
  const glm::vec3 away = at - bomb;
  const float len = std::hypot(away.x, away.z);
  escapeTo_ = bomb + (len > 0.1f ? glm::vec3(away.x, 0, away.z) / len : glm::vec3(1, 0, 0)) * kEscapeRadius;
  auto* nav = world.service<engine::NavLayer>();
  const engine::NavMesh* mesh = nav ? nav->mesh() : nullptr;
  if (!mesh) return;
  float best = 1e9f;
  for (int i = 0; i < kEscapeDirections; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kEscapeDirections;
    const auto spot = mesh->samplePosition(bomb + glm::vec3(std::sin(a), 0, std::cos(a)) * kEscapeRadius, 3);
    if (!spot || glm::distance(*spot, bomb) < kClearDistance + 1) continue;
    const engine::NavPath path = mesh->findPath(at, *spot);
    if (path.corners.empty() || glm::distance(path.corners.back(), *spot) > 1) continue;
    if (path.length() < best) {
      best = path.length();
      escapeTo_ = *spot;
    }
  }
}
