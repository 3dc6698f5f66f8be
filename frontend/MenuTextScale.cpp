/*
 * Grows the labels under one object by the player's stored text factor, as far as each box allows.
 * Start and every late update run the same pass: read the factor, drop the records of labels that
 * are gone, then refit the labels whose text or factor changed. The record in sized_ keeps the
 * size a label had when first met, so repeated passes do not compound the growth.
 */
#include "frontend/MenuTextScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "player/AccessSettings.h"

void MenuTextScale::onStart() {
  // The fonts load before the first pass: without a font fitted() returns the designed size, and
  // the record would hold that until the text or factor changed.
  regular_ = engine::Font::load(engine::kDefaultFontPath);
  bold_ = engine::Font::load(engine::kDefaultBoldFontPath);
  apply();
}

void MenuTextScale::onLateUpdate() { apply(); }

float MenuTextScale::fitted(const engine::ui::Label& label, float designed, float scale) {
  const float wanted = designed * scale;
  if (scale <= 1.0f) return designed;
  const engine::Font* font = label.bold ? bold_.get() : regular_.get();
  auto* ui = world().system<engine::ui::UiSystem>();
  const auto box = ui ? ui->rectOf(label.gameObject()) : std::nullopt;
  if (!font || !box || label.text.empty()) return designed;
  // The text's width and height grow with the size: the largest size that still fits is found
  // from the designed one's measure.
  const glm::vec2 m = font->measure(label.text, designed) + glm::vec2(2 * label.outlineWidth);
  if (m.x <= 0 || m.y <= 0) return designed;
  // Designed 20 at scale 1.5 wants 30. A text measuring 100 x 25 in a 120 x 40 box gives min(1.2,
  // 1.6) = 1.2, so 24 is used. In a box 80 wide the room is 0.8, and the max() below keeps 20.
  const float room = std::min(box->size.x / m.x, box->size.y / m.y);
  return std::max(designed, std::min(wanted, designed * room));
}

void MenuTextScale::apply() {
  const float scale = accessibility::menuTextScale(world().service<engine::KeyValueStore>());
  // The map is keyed by address, so dead entries go first: a new label at a reused address would
  // otherwise inherit the old one's designed size.
  std::erase_if(sized_, [](const auto& entry) { return !entry.second.label; });
  for (engine::ui::Label* label : gameObject().getComponentsInChildren<engine::ui::Label>()) {
    auto [it, fresh] = sized_.try_emplace(label, Sized{label, label->fontSize, {}, 1});
    Sized& s = it->second;
    if (!fresh && s.text == label->text && s.scale == scale) continue;
    s.text = label->text;
    s.scale = scale;
    label->fontSize = fitted(*label, s.designed, scale);
  }
}

void MenuTextScale::reflect(engine::TypeBuilder<MenuTextScale>& t) { t.method("apply", &MenuTextScale::apply); }
