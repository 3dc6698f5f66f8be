/*
 * Image setters that check their input first: a bad fill amount or an unknown sprite size is
 * logged and leaves the image unchanged.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Image::setFillAmount(float amount) {
  // Tested before the clamp, since std::clamp would let NaN through.
  if (!std::isfinite(amount)) {
    logWarning("image \"" + gameObject().name() + "\": fill amount refused, it is not a finite number");
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
  RectTransform* rt = gameObject().getComponent<RectTransform>();
  UiSystem* ui = world().system<UiSystem>();
  const std::optional<glm::vec2> size = ui ? ui->spriteSize(sprite.name) : std::nullopt;
  if (!rt || !size) {
    logWarning("image \"" + gameObject().name() + "\": no native size for " +
               (sprite.empty() ? std::string("an image without a sprite") : "sprite \"" + sprite.name + "\"") +
               (rt ? "" : " (and no RectTransform)"));
    return;
  }
  // Bringing the anchors together makes the size delta the whole size, whatever the parent
  // measures.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = *size;
}

}  // namespace engine::ui
