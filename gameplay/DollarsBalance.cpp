/*
 * Copies the stored Dollars into the object's label on enabling and on each update, setting the
 * text only when the number has changed.
 */
#include "gameplay/DollarsBalance.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"

void DollarsBalance::show() {
  auto* label = gameObject().getComponent<engine::ui::Label>();
  auto* store = world().service<engine::KeyValueStore>();
  if (!label || !store) return;
  const std::string text = std::to_string(store->getInt("Dollars", 0));
  if (label->text != text) label->setText(text);
}
