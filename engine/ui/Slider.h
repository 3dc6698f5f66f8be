#pragma once
// A slider: touching or dragging along it sets the value; fill and handle widgets (optional)
// follow it. The range applies when the value is read, so a scene may give the value before
// the range.
#include "engine/core/Ref.h"
#include "engine/reflect/EventField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Slider : public Widget {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// Its right (or top) anchor follows the value.
  Ref<RectTransform> fillRect;
  /// Its anchors follow the value.
  Ref<RectTransform> handleRect;
  /// Called with the new value; a hidden or disabled slider changes silently.
  EventField onValueChanged;

  float value() const;
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void onEnable() override { updateVisuals(); }
  void pointerDown(const PointerEvent& e) override { setFromPointer(e); }
  void pointerMove(const PointerEvent& e) override { setFromPointer(e); }

  static void reflect(TypeBuilder<Slider>& t) {
    reflectWidget(t);
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .property("value", &Slider::value, &Slider::setValue)
        .property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue);
  }

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEvent& e);
  void updateVisuals();
  float raw_ = 0.0f;
};

/// An on/off switch; its graphic object shows while it is on.
class Toggle : public Widget {
 public:
  Ref<GameObject> graphic;
  /// Called with the new state; a hidden or disabled toggle changes silently.
  EventField onValueChanged;

  bool isOn() const { return on_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void onEnable() override { updateVisuals(); }
  void pointerUp(const PointerEvent& e) override {
    if (e.over && isInteractable()) setIsOn(!on_);
  }

  static void reflect(TypeBuilder<Toggle>& t) {
    reflectWidget(t);
    t.field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .property("isOn", &Toggle::isOn, &Toggle::setIsOn);
  }

 private:
  void updateVisuals();
  bool on_ = false;
};

}  // namespace engine::ui
