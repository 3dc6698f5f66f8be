/*
 * Turns the world positions of hits into brightness on a ring of dots. showHit only records a
 * position and a time; onUpdate drops the spent hits, rebuilds the strengths from zero and writes
 * them to the images' alpha. The bearing is worked out anew each frame through viewBearing, so no
 * direction is stored with a hit. build has to come before onUpdate, because it sizes strength_,
 * which onUpdate fills by piece index.
 */
#include "player/DamageArcs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "player/CameraControl.h"
#include "player/FPSPlayer.h"

namespace {
constexpr std::size_t kMaxHits = 8;
constexpr float kTau = 6.2831853f;
}  // namespace

void DamageArcs::onStart() {
  if (!player) player = world().findObjectOfType<FPSPlayer>();
  build();
}

void DamageArcs::build() {
  pieces = std::clamp(pieces, 4, 96);
  for (int i = 0; i < pieces; ++i) {
    engine::GameObject& o = world().createObject("Arc" + std::to_string(i), &gameObject());
    auto& rect = o.addComponent<engine::ui::RectTransform>();
    rect.sizeDelta = glm::vec2(pieceSize);
    auto& image = o.addComponent<engine::ui::Image>();
    image.sprite = {"sprite", "softdot"};
    // Pieces start fully transparent and take no pointer hits, so the ring does not get in the way
    // of the controls.
    image.color = {color.r, color.g, color.b, 0};
    image.raycastTarget = false;
    pieces_.emplace_back(&o);
  }
  strength_.assign(static_cast<std::size_t>(pieces), 0.f);
  for (int i = 0; i < pieces; ++i)
    if (auto* rect = pieces_[static_cast<std::size_t>(i)]->getComponent<engine::ui::RectTransform>())
      rect->setAnchoredPosition(placeOf(i));
}

glm::vec2 DamageArcs::placeOf(int i) const {
  // Sine gives x and cosine gives y, so piece 0 sits at the top and the numbers run clockwise, as
  // the degrees of viewBearing do. Of 44 pieces, number 11 stands at 90 degrees, which is (606, 0)
  // with the default radius.
  const float a = kTau * static_cast<float>(i) / static_cast<float>(std::max(1, pieces));
  return {std::sin(a) * radius.x, std::cos(a) * radius.y};
}

float DamageArcs::strength(int i) const {
  return i >= 0 && i < static_cast<int>(strength_.size()) ? strength_[static_cast<std::size_t>(i)] : 0.f;
}

void DamageArcs::showHit(const glm::vec3& from) {
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z)) return;
  // Hits are kept in order of arrival, so the front one is the oldest and makes room for a ninth.
  if (hits_.size() >= kMaxHits) hits_.erase(hits_.begin());
  hits_.push_back({from, world().time().time()});
}

float viewBearing(const FPSPlayer* body, const engine::Transform& fallback, const glm::vec3& from) {
  const CameraControl* control = body ? body->CameraControlComponent.get() : nullptr;
  const engine::GameObject* cam = control ? control->mainCamObj.get() : nullptr;
  const engine::Transform& view = cam ? cam->transform() : fallback;
  // On the ground plane: looking up or down does not move the arc round (the look stops short of
  // straight up or down, so the flattened axes never vanish).
  const glm::vec3 d = from - view.position();
  glm::vec3 forward = view.forward(), right = view.right();
  forward.y = right.y = 0;
  if (glm::length(forward) < 1e-4f || glm::length(right) < 1e-4f) return 0;
  const float front = glm::dot(d, glm::normalize(forward)), side = glm::dot(d, glm::normalize(right));
  // A point 5 m ahead and 5 m to the right gives atan2(5, 5), 45 degrees; one straight to the left
  // gives -90. A point right above or below the view has no side and counts as ahead.
  return std::abs(front) + std::abs(side) > 1e-4f ? glm::degrees(std::atan2(side, front)) : 0.f;
}

void DamageArcs::onUpdate() {
  const double now = world().time().time();
  const float life = holdTime + fadeTime;
  std::erase_if(hits_, [&](const Hit& h) { return now - h.time >= life; });
  std::fill(strength_.begin(), strength_.end(), 0.f);
  for (const Hit& h : hits_) {
    const float age = static_cast<float>(now - h.time);
    // With the defaults a hit 0.9 s old is 0.55 s into its fade of 1.1 s and counts half.
    const float fade = age <= holdTime ? 1.f : 1 - (age - holdTime) / std::max(1e-3f, fadeTime);
    const float toward = viewBearing(player.get(), transform(), h.from);
    for (int i = 0; i < pieces; ++i) {
      const float at = 360.f * static_cast<float>(i) / static_cast<float>(pieces);
      // remainder wraps the difference to at most 180 degrees either way: a piece at 350 and a hit
      // at 10 differ by 340, which becomes 20. With halfWidth 38 that piece gets 1 - 20 / 38,
      // about 0.47 of the fade.
      const float off = std::abs(std::remainder(at - toward, 360.f));
      const float s = fade * std::max(0.f, 1 - off / std::max(1.f, halfWidth));
      float& slot = strength_[static_cast<std::size_t>(i)];
      slot = std::min(1.f, slot + s);
    }
  }
  for (std::size_t i = 0; i < pieces_.size() && i < strength_.size(); ++i)
    if (engine::GameObject* o = pieces_[i].get())
      if (auto* image = o->getComponent<engine::ui::Image>()) image->color = {color.r, color.g, color.b, color.a * strength_[i]};
}

void DamageArcs::reflect(engine::TypeBuilder<DamageArcs>& t) {
  t.field("player", &DamageArcs::player)
      .field("color", &DamageArcs::color)
      .field("pieces", &DamageArcs::pieces)
      .field("radius", &DamageArcs::radius)
      .field("pieceSize", &DamageArcs::pieceSize)
      .field("halfWidth", &DamageArcs::halfWidth)
      .field("holdTime", &DamageArcs::holdTime)
      .field("fadeTime", &DamageArcs::fadeTime);
}
