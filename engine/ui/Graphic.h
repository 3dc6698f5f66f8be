#pragma once
// What a widget shows: images (colour, sprite, fill) and text labels. Both can catch touches
// (raycastTarget); a label lets them through by default so text on a button does not matter.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

 protected:
  template <class T>
  static void reflectGraphic(TypeBuilder<T>& t) {
    t.field("color", static_cast<Color T::*>(&Graphic::color))
        .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
  }
};

class Image : public Graphic {
 public:
  /// "sprite:name": a sprite file or one the renderer generates; empty draws plain colour.
  AssetRef sprite;
  /// Part of the sprite shown: u0, v0, u1, v1.
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  FillMethod fillMethod = FillMethod::None;
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
  /// the top. Radial360: starts at 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1; a non-finite amount is refused with a log line.
  void setFillAmount(float amount);
  /// Sizes the widget to its sprite's own size (sprites the UI system knows the size of).
  void setNativeSize();
  void setSprite(const AssetRef& s) { sprite = s; }

  static void reflect(TypeBuilder<Image>& t) {
    reflectGraphic(t);
    t.field("sprite", &Image::sprite)
        .field("uvRect", &Image::uvRect)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .method("setNativeSize", &Image::setNativeSize);
  }

 private:
  float fillAmount_ = 1.0f;
};

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  /// Em size in the widget's own units.
  float fontSize = 28.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  /// Outline width in the widget's units (0: none), for text over sand and snow.
  float outlineWidth = 0.0f;
  Color outlineColor{0.05f, 0.06f, 0.08f, 0.85f};

  const std::string& getText() const { return text; }
  void setText(const std::string& t) { text = t; }

  static void reflect(TypeBuilder<Label>& t) {
    reflectGraphic(t);
    t.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("alignment", &Label::alignment)
        .field("bold", &Label::bold)
        .field("outlineWidth", &Label::outlineWidth)
        .field("outlineColor", &Label::outlineColor);
  }
};

}  // namespace engine::ui
