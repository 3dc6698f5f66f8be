/*
 * Ties two settings to the store. A quality press is range-checked, stored, then carried out by
 * apply(), which reads the value back, marks the button and sets the application's level; enabling
 * the component runs apply() too. The sensitivity slider is filled from the store at start, and
 * its change handler writes the new value back.
 */
#include "frontend/SettingsControls.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ChoiceRow.h"

void SelectQuality::onClickQualityButton(int quality) {
  // Checked before storing, as a bad number would otherwise be remembered and applied at the next
  // enable. With three buttons, 0 to 2 pass and 3 is refused.
  if (quality < 0 || quality >= static_cast<int>(buttonImage.size())) {
    checks_.report(*this, "there is no quality button " + std::to_string(quality), "onClickQualityButton");
    return;
  }
  engine::KeyValueStore* store = checks_.store(*this, "onClickQualityButton");
  if (!store) return;
  store->setInt("SelectedQuality", quality);
  store->save();
  apply();
}

void SelectQuality::apply() {
  engine::KeyValueStore* store = checks_.store(*this, "showing the quality buttons");
  if (!store) return;
  // Until the player has chosen, the application's current level is the default, so opening the
  // settings does not switch to another one.
  const int quality = store->getInt("SelectedQuality", world().app().qualityLevel());
  // Called for its check alone: the image it returns is not used, and the level is applied either
  // way.
  checks_.entry(*this, buttonImage, quality, "buttonImage", "showing the quality buttons");
  engine::ui::showChoice(buttonImage, quality, selected, notSelected);
  world().app().setQualityLevel(quality);
}

void SelectQuality::reflect(engine::TypeBuilder<SelectQuality>& t) {
  t.field("selected", &SelectQuality::selected)
      .field("notSelected", &SelectQuality::notSelected)
      .field("buttonImage", &SelectQuality::buttonImage)
      .method("onClickQualityButton", &SelectQuality::onClickQualityButton);
}

void SelectSensitivity::onStart() {
  engine::KeyValueStore* store = checks_.store(*this, "showing the sensitivity slider");
  engine::ui::Slider* slider =
      checks_.need(*this, sensitivityslider, "sensitivityslider", "showing the sensitivity slider");
  // Set without notifying, so that filling the slider does not count as a change by the player and
  // write the value back.
  if (store && slider) slider->setValueWithoutNotify(store->getFloat("Sensitivity", 0.5f));
}

void SelectSensitivity::OnSensitivityValueChanged() {
  engine::KeyValueStore* store = checks_.store(*this, "OnSensitivityValueChanged");
  engine::ui::Slider* slider =
      checks_.need(*this, sensitivityslider, "sensitivityslider", "OnSensitivityValueChanged");
  if (store && slider) store->setFloat("Sensitivity", slider->value());
}

void SelectSensitivity::reflect(engine::TypeBuilder<SelectSensitivity>& t) {
  t.field("sensitivityslider", &SelectSensitivity::sensitivityslider)
      .method("OnSensitivityValueChanged", &SelectSensitivity::OnSensitivityValueChanged);
}
