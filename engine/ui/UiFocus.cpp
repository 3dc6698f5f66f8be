// The d-pad's focus over the buttons on screen (see UiSystem.h).
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

struct Direction {
  PadButton button;
  glm::vec2 way;
};
constexpr Direction kDirections[] = {{PadButton::DpadUp, {0, 1}},
                                     {PadButton::DpadDown, {0, -1}},
                                     {PadButton::DpadLeft, {-1, 0}},
                                     {PadButton::DpadRight, {1, 0}}};

// How much a step off to the side counts against a button, beside the distance that way. Only
// buttons within 45 degrees of the way pressed are that way at all.
constexpr float kSideWeight = 2.5f;

}  // namespace

void UiSystem::navigate(const std::vector<Ref<Widget>>& onScreen) {
  Button* current = focus_.get();
  const auto drop = [this, &current] {
    if (current) {
      if (focusPressed_) current->keyLost();
      current->focused = false;
    }
    focus_.reset();
    focusPressed_ = false;
    current = nullptr;
  };
  // A finger on the screen takes over from the d-pad, and a focus out of reach is gone.
  if (current && (!input_.touchEvents().empty() || !reachable(*current))) drop();

  glm::vec2 way{0.0f};
  for (const Direction& d : kDirections)
    if (input_.padButtonDown(d.button)) way = d.way;
  if (way != glm::vec2(0.0f)) {
    std::vector<std::pair<Button*, glm::vec2>> buttons;
    for (const Ref<Widget>& ref : onScreen)
      if (auto* b = dynamic_cast<Button*>(ref.get()); b && reachable(*b))
        if (const UiNode* node = layout_.find(b->gameObject())) buttons.emplace_back(b, node->rect.center());
    const UiNode* from = current ? layout_.find(current->gameObject()) : nullptr;
    // From nothing, the first press picks the button nearest the middle of the screen.
    const glm::vec2 origin = from ? from->rect.center() : input_.screen().canvasSize() * 0.5f;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& [b, centre] : buttons) {
      if (b == current) continue;
      const glm::vec2 d = centre - origin;
      const float along = d.x * way.x + d.y * way.y;
      const float side = std::abs(d.x * way.y - d.y * way.x);
      const bool thatWay = along > 1 && side <= along;
      const float score = from ? (thatWay ? along + kSideWeight * side : bestScore) : std::hypot(d.x, d.y);
      if (score < bestScore) {
        bestScore = score;
        best = b;
      }
    }
    if (best) {
      drop();
      best->focused = true;
      focus_.reset(best);
      current = best;
    }
  }
  if (!current) return;
  if (input_.padButtonDown(PadButton::A) && !current->isPressed()) {
    focusPressed_ = true;
    current->keyPress();
  }
  if (input_.keyUp(padKeyName(PadButton::A)) && focusPressed_) {
    focusPressed_ = false;
    current->keyRelease(reachable(*current));
  }
}

}  // namespace engine::ui
