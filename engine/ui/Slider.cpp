/*
 * The slider stores the value as given and clamps and rounds it on each read. Pointer and
 * normalized input become a plain value and end in setValueWithoutNotify, which stores it and
 * moves the widgets; setValue adds the event. Toggle splits its silent and notifying setters the
 * same way.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::ui {

float Slider::clampValue(float v) const {
  // std::clamp needs its bounds in order, so a range given as 10 to 0 is sorted first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  const float c = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(c) : c;
}

float Slider::value() const { return clampValue(raw_); }

void Slider::setValueWithoutNotify(float v) {
  if (!std::isfinite(v)) {
    logWarning("slider \"" + gameObject().name() + "\": value refused, it is not a finite number");
    return;
  }
  raw_ = v;
  updateVisuals();
}

void Slider::setValue(float v) {
  const float before = value();
  setValueWithoutNotify(v);
  // Compares values as read, not as stored: with a range of 0 to 1, going from 1 to 5 calls
  // nothing.
  if (value() != before && isActiveAndEnabled()) onValueChanged.invoke(Json(value()));
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // A backwards range works because both signs cancel: from 10 to 0, value 7 gives -3 / -10 = 0.3.
  // An empty range gives 0.
  return span == 0.0f ? 0.0f : std::clamp((value() - minValue) / span, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
  if (!std::isfinite(n)) return;
  setValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::setFromPointer(const PointerEvent& e) {
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (e.rect.size[axis] <= 0) return;
  float n = (e.position[axis] - e.rect.min[axis]) / e.rect.size[axis];
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
  setNormalizedValue(n);
}

void Slider::updateVisuals() {
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    // The fill grows from the side where the value starts: at 0.3 it spans 0 to 0.3, or 0.7 to 1
    // when reversed.
    fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : n;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - n : n;
}

void Toggle::setIsOnWithoutNotify(bool on) {
  on_ = on;
  updateVisuals();
}

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  setIsOnWithoutNotify(on);
  if (isActiveAndEnabled()) onValueChanged.invoke(Json(on_));
}

void Toggle::updateVisuals() {
  if (GameObject* g = graphic.get()) g->setActive(on_);
}

}  // namespace engine::ui
