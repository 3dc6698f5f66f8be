#pragma once
// Tweens: an object's local scale, local position or opacity moved to a value over a time with
// an easing curve, in scaled time (stops while the game is paused) or unscaled time (menus of a
// paused game). Tweens advance after onLateUpdate, so a frame's drawing shows their value; one
// reaching its time lands exactly on its end value and then calls its completion callbacks.
//
//   tweenScale(button, glm::vec3(1), 0.3f, Ease::EaseOutBack).onComplete([&] { ready = true; });
//
// A new tween of the same property of the same object replaces the running one (whose
// callbacks do not run); cancel(object) stops every tween of an object. Tweens of a destroyed
// object end quietly. Opacity is the object's CanvasGroup alpha when it has one, otherwise the
// alpha of its images and labels.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

/// The eased fraction for t in 0..1 (back curves overshoot past 0 or 1 on the way).
float ease(Ease curve, float t);

enum class TweenProperty { Scale, LocalPosition, Alpha };

struct TweenState;

/// Names a started tween; empty once it ended or when it could not start.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
  TweenHandle& onComplete(std::function<void()> callback);
  /// Waits this long (in the tween's own time) before moving; the start value is read then.
  TweenHandle& delay(float seconds);
  bool running() const;
  const std::weak_ptr<TweenState>& state() const { return state_; }

 private:
  std::weak_ptr<TweenState> state_;
};

class Tweener : public System {
 public:
  explicit Tweener(World& world) : world_(world) {}

  /// Non-finite values or times are refused with a log line (an empty handle); a time of 0 or
  /// less lands on the end value at the next advance.
  TweenHandle tween(GameObject& object, TweenProperty property, const glm::vec3& to, float seconds,
                    Ease curve = Ease::Linear, bool unscaled = false);
  void cancel(GameObject& object);
  void cancel(const TweenHandle& handle);
  bool isTweening(const GameObject& object) const;
  std::size_t count() const { return tweens_.size(); }

  void lateFrame() override { advance(); }
  /// Moves every tween to the current time and runs the callbacks of those that ended.
  void advance();

 private:
  World& world_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

// The game's usual calls; they find the object's world's Tweener.
TweenHandle tweenScale(GameObject& object, const glm::vec3& to, float seconds, Ease curve = Ease::Linear,
                       bool unscaled = false);
TweenHandle tweenLocalPosition(GameObject& object, const glm::vec3& to, float seconds, Ease curve = Ease::Linear,
                               bool unscaled = false);
TweenHandle tweenAlpha(GameObject& object, float to, float seconds, Ease curve = Ease::Linear, bool unscaled = false);
void cancelTweens(GameObject& object);

}  // namespace engine::ui
