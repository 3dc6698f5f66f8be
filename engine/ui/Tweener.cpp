/*
 * The Tweener's list owns each running tween's state and handles only hold weak pointers, so a
 * handle goes empty once its state is released. Starting a tween stamps the current time;
 * advance() then works out the value from the time elapsed since that stamp instead of adding
 * steps. Ending, replacing and cancelling all set the done mark and then erase marked states from
 * the list. The free functions look up the Tweener through the object's world.
 */
#include "engine/ui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// State of one tween. The from value means nothing until begun is set, on the first pass after the
// delay.
struct TweenState {
  Ref<GameObject> target;
  TweenProperty property = TweenProperty::Scale;
  glm::vec3 from{0.0f}, to{0.0f};
  float seconds = 0;
  float delay = 0;
  Ease curve = Ease::Linear;
  bool unscaled = false;
  double start = 0;
  bool begun = false;
  bool done = false;
  std::vector<std::function<void()>> callbacks;
};

namespace {
// A larger value makes the back curves swing further past their ends.
constexpr float kBack = 1.70158f;

float readAlpha(const GameObject& o) {
  if (const CanvasGroup* g = o.getComponent<CanvasGroup>()) return g->alpha;
  if (const Graphic* g = o.getComponent<Graphic>()) return g->color.a;
  return 1.0f;
}

void writeAlpha(GameObject& o, float a) {
  if (CanvasGroup* g = o.getComponent<CanvasGroup>()) {
    g->alpha = a;
    return;
  }
  // Every Graphic on the object gets the same alpha, whatever each had before.
  for (Graphic* g : o.getComponents<Graphic>()) g->color.a = a;
}

glm::vec3 read(const GameObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::Scale: return o.transform().localScale();
    case TweenProperty::LocalPosition: return o.transform().localPosition();
    case TweenProperty::Alpha: return glm::vec3(readAlpha(o));
  }
  return glm::vec3(0.0f);
}

void write(GameObject& o, TweenProperty p, const glm::vec3& v) {
  switch (p) {
    case TweenProperty::Scale: o.transform().setLocalScale(v); break;
    case TweenProperty::LocalPosition: o.transform().setLocalPosition(v); break;
    case TweenProperty::Alpha: writeAlpha(o, v.x); break;
  }
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::EaseOutBack: {
      const float u = t - 1.0f;
      // Passes 1 and comes back: t = 0.5 gives about 1.088, and t = 1 gives exactly 1.
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    // Dips below 0 first: t = 0.5 gives about -0.088.
    case Ease::EaseInBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::EaseOutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseInQuad: return t * t;
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  // Once the state is gone the callback is dropped, not run.
  if (auto s = state_.lock(); s && callback) s->callbacks.push_back(std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  // Refused once the tween has begun, since its start value has been read by then. A negative
  // delay counts as 0.
  if (auto s = state_.lock(); s && !s->begun && std::isfinite(seconds)) s->delay = std::max(0.0f, seconds);
  return *this;
}

bool TweenHandle::running() const {
  auto s = state_.lock();
  return s && !s->done;
}

TweenHandle Tweener::tween(GameObject& object, TweenProperty property, const glm::vec3& to, float seconds,
                           Ease curve, bool unscaled) {
  // Checked before anything is replaced, so a refused call leaves a running tween of the same
  // property alone.
  if (!finite(to) || !std::isfinite(seconds)) {
    logWarning("tween of \"" + object.name() + "\" refused: its end value or time is not a finite number");
    return {};
  }
  // Keeps at most one tween per object and property in the list, so two never write the same value
  // in one pass.
  for (auto& t : tweens_)
    if (t->target.get() == &object && t->property == property) t->done = true;
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
  auto s = std::make_shared<TweenState>();
  s->target.reset(&object);
  s->property = property;
  s->to = to;
  s->seconds = std::max(0.0f, seconds);
  s->curve = curve;
  s->unscaled = unscaled;
  // The stamp comes from the clock that advance() will compare it with; mixing the two would skew
  // the elapsed time.
  s->start = unscaled ? world_.time().unscaledTime() : world_.time().time();
  tweens_.push_back(s);
  return TweenHandle(s);
}

void Tweener::cancel(GameObject& object) {
  for (auto& t : tweens_)
    if (t->target.get() == &object) t->done = true;
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

void Tweener::cancel(const TweenHandle& handle) {
  auto s = handle.state().lock();
  if (!s) return;
  s->done = true;
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

bool Tweener::isTweening(const GameObject& object) const {
  // A tween still waiting out its delay counts too.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&object](const auto& t) { return !t->done && t->target.get() == &object; });
}

void Tweener::advance() {
  const double scaledNow = world_.time().time();
  const double unscaledNow = world_.time().unscaledTime();
  std::vector<std::shared_ptr<TweenState>> finished;
  // Callbacks may start tweens; they join the list after this pass.
  const auto current = tweens_;
  for (const auto& t : current) {
    if (t->done) continue;
    // A tween whose object is gone never reaches the finished list, so its callbacks do not run.
    GameObject* o = t->target.get();
    if (!o) {
      t->done = true;
      continue;
    }
    // Negative while the delay lasts: started at 10 with a delay of 0.5, time 10.3 gives -0.2 and
    // the tween waits.
    const double elapsed = (t->unscaled ? unscaledNow : scaledNow) - t->start - t->delay;
    if (elapsed < 0) continue;
    if (!t->begun) {
      t->begun = true;
      // Read only now, so a move made during the delay becomes part of the starting point.
      t->from = read(*o, t->property);
    }
    // Frame times add up in floats; a hair short of the end still is the end.
    const bool end = elapsed + 1e-5 >= t->seconds;
    // A time of 0 always counts as ended here, which also keeps the division away from zero.
    const float k = end ? 1.0f : ease(t->curve, static_cast<float>(elapsed / t->seconds));
    write(*o, t->property, t->from + (t->to - t->from) * k);
    if (end) {
      t->done = true;
      finished.push_back(t);
    }
  }
  // Ended tweens leave the list before their callbacks run, so a callback can start the same
  // property again and isTweening() no longer counts them. The finished list keeps their states
  // alive until the callbacks are done.
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
  for (const auto& t : finished)
    for (auto& callback : t->callbacks) callback();
}

namespace {
TweenHandle start(GameObject& object, TweenProperty property, const glm::vec3& to, float seconds, Ease curve,
                  bool unscaled) {
  if (Tweener* t = object.world().system<Tweener>()) return t->tween(object, property, to, seconds, curve, unscaled);
  // Without the tween layer the object still ends where it was sent.
  logWarning("no Tweener in this world; \"" + object.name() + "\" jumps to its end value");
  write(object, property, to);
  // The handle is empty, so an onComplete chained to it is dropped.
  return {};
}
}  // namespace

TweenHandle tweenScale(GameObject& object, const glm::vec3& to, float seconds, Ease curve, bool unscaled) {
  return start(object, TweenProperty::Scale, to, seconds, curve, unscaled);
}

TweenHandle tweenLocalPosition(GameObject& object, const glm::vec3& to, float seconds, Ease curve, bool unscaled) {
  return start(object, TweenProperty::LocalPosition, to, seconds, curve, unscaled);
}

TweenHandle tweenAlpha(GameObject& object, float to, float seconds, Ease curve, bool unscaled) {
  // Alpha travels as a vector so that it shares the interpolation of the other properties; only x
  // is written back.
  return start(object, TweenProperty::Alpha, glm::vec3(to), seconds, curve, unscaled);
}

void cancelTweens(GameObject& object) {
  if (Tweener* t = object.world().system<Tweener>()) t->cancel(object);
}

}  // namespace engine::ui
