/*
 * Stores the chosen secondary weapon and paints the shop's buttons to match. selectSecondary()
 * writes the choice and highlight() reads it back, so the buttons follow the store, both after a
 * press and whenever the component is enabled.
 */
#include "frontend/SeleectSecondary.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

// The index is the weapon number that highlight() maps, not a button position: 0 would light the
// third button.
void SeleectSecondary::selectSecondary(int index) {
  if (engine::KeyValueStore* store = checks_.store(*this, "selectSecondary")) {
    store->setInt("SecondaryWeapon", index);
    store->save();
  }
  highlight();
}

void SeleectSecondary::highlight() {
  engine::KeyValueStore* store = checks_.store(*this, "highlighting the secondary weapon");
  const int weapon = store ? store->getInt("SecondaryWeapon", 5) : 5;
  // Every button is first put back to the plain look, so the previous choice does not stay lit
  // beside the new one.
  for (const auto& image : buttonImage)
    if (engine::ui::Image* i = image.get()) {
      i->setSprite(notSelected);
      i->color = notSelectedColor;
    }
  const int button = weapon == 5 ? 0 : weapon == 6 ? 1 : 2;
  if (engine::ui::Image* i = checks_.entry(*this, buttonImage, button, "buttonImage", "highlighting the secondary weapon"))
  {
    i->setSprite(selected);
    i->color = selectedColor;
  }
}

void SeleectSecondary::reflect(engine::TypeBuilder<SeleectSecondary>& t) {
  t.field("buttonImage", &SeleectSecondary::buttonImage)
      .field("selected", &SeleectSecondary::selected)
      .field("notSelected", &SeleectSecondary::notSelected)
      .field("selectedColor", &SeleectSecondary::selectedColor)
      .field("notSelectedColor", &SeleectSecondary::notSelectedColor)
      .method("selectSecondary", &SeleectSecondary::selectSecondary);
}
