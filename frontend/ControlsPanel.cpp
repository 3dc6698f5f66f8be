/*
 * Builds the rows of a three-page settings screen from templates and keeps their labels in step
 * with the key-value store. A changed setting is written to the store first, then refresh() reads
 * the settings back and rewrites the labels, so the labels hold no state of their own. Binding a
 * key spans several frames: rebind() marks an action and slot as waiting, onUpdate() watches for a
 * key, and finishBinding() stores it and applies it to the input. open() and close() swap this
 * screen with the settings panel.
 */
#include "frontend/ControlsPanel.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChoiceRow.h"
#include "player/AccessSettings.h"
#include "player/ControlSettings.h"
#include "services/IntegrationManager.h"

namespace {

// These tables are indexed by the integer value of each setting's enum, so their order must follow
// the enums and their lengths the counts given to cycle().
const char* const kAssistNames[] = {"OFF", "LIGHT", "STRONG"};
const char* const kCurveNames[] = {"LINEAR", "FAST SWIPES"};
const char* const kGyroNames[] = {"OFF", "WHILE AIMING", "ALWAYS"};
const char* const kZoomCaptions[kZoomLevelCount] = {"LOOK: HIP", "LOOK: IRON SIGHTS", "LOOK: SCOPE 3x", "LOOK: SCOPE 4x"};
constexpr int kKeyColumns = 2;
constexpr float kKeyColumnX = 270;

// A null row or a missing child gives null, so callers can pass on the result of a failed addRow()
// unchecked.
engine::ui::Label* labelOf(engine::GameObject* row, const char* path) {
  engine::GameObject* o = row ? row->findChild(path) : nullptr;
  return o ? o->getComponent<engine::ui::Label>() : nullptr;
}

engine::ui::Button* buttonOf(engine::GameObject* row, const char* path) {
  engine::GameObject* o = row ? row->findChild(path) : nullptr;
  return o ? o->getComponent<engine::ui::Button>() : nullptr;
}

// std::toupper is undefined for negative values other than EOF, which a plain char can hold for
// non-ASCII text; hence the cast to unsigned char first.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string percent(int v) { return std::to_string(v) + " %"; }

// Two decimals at all times, so 1.5 reads "1.50x" and the text keeps its width as the slider
// moves.
std::string multiplier(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(v));
  return text;
}

}  // namespace

void ControlsPanel::onStart() { build(); }

// Returns null after reporting a template that cannot be made. Callers carry on with the null row,
// and its labels and buttons are simply left out.
engine::GameObject* ControlsPanel::addRow(const engine::AssetRef& row, engine::GameObject& page, glm::vec2 at,
                                          const std::string& name) {
  engine::GameObject* o = world().instantiate(row.name, glm::vec3(0), glm::quat(1, 0, 0, 0), &page);
  if (!o) {
    checks_.report(*this, "the row template \"" + row.name + "\" cannot be made", "building the rows");
    return nullptr;
  }
  o->transform().setLocalPosition(glm::vec3(at, 0));
  o->setName(name);
  return o;
}

// The step is a pointer to a member function, so one listener serves all the cycle methods. The
// row's value label is handed back through `value`, where refresh() finds it later.
void ControlsPanel::addChoice(engine::GameObject& page, glm::vec2 at, const char* name, const char* caption,
                              void (ControlsPanel::*step)(), engine::Ref<engine::ui::Label>& value) {
  engine::GameObject* row = addRow(choiceRow, page, at, name);
  if (engine::ui::Label* l = labelOf(row, "Caption")) l->text = caption;
  value = labelOf(row, "Value/Label");
  if (engine::ui::Button* b = buttonOf(row, "Value"))
    b->onClick.addListener(whileAlive(*this, [step](ControlsPanel& p) { (p.*step)(); }));
}

void ControlsPanel::build() {
  // Both onStart() and open() come here, in either order; a second pass would add a second set of
  // rows and listeners. The flag is set before the pages are checked, so a page missing now is not
  // tried again.
  if (built_) return;
  built_ = true;
  engine::GameObject* aiming = checks_.need(*this, aimingPage, "aimingPage", "building the rows");
  engine::GameObject* keys = checks_.need(*this, keysPage, "keysPage", "building the rows");
  if (engine::GameObject* access = checks_.need(*this, accessPage, "accessPage", "building the rows")) buildAccess(*access);
  if (aiming) {
    float y = firstRowY;
    addChoice(*aiming, {0, y}, "AimAssist", "AIM ASSIST", &ControlsPanel::cycleAimAssist, assistValue_);
    // y is lowered inside the argument, before the row is placed. With firstRowY 200 and rowStep
    // 60 the rows sit at 200, 140, 80 and so on, and the sliders below continue the same count.
    addChoice(*aiming, {0, y -= rowStep}, "LookCurve", "LOOK CURVE", &ControlsPanel::cycleLookCurve, curveValue_);
    addChoice(*aiming, {0, y -= rowStep}, "GyroAim", "GYRO AIMING", &ControlsPanel::cycleGyro, gyroValue_);
    for (int i = 0; i < kZoomLevelCount; ++i) {
      engine::GameObject* row =
          addRow(sliderRow, *aiming, {0, y -= rowStep}, controls::zoomSensitivityKey(static_cast<ZoomLevel>(i)));
      if (engine::ui::Label* l = labelOf(row, "Caption")) l->text = kZoomCaptions[i];
      engine::GameObject* s = row ? row->findChild("Slider") : nullptr;
      SliderRow entry{s ? s->getComponent<engine::ui::Slider>() : nullptr, labelOf(row, "Value")};
      if (engine::ui::Slider* slider = entry.slider.get()) {
        slider->minValue = controls::kMinZoomSensitivity;
        slider->maxValue = controls::kMaxZoomSensitivity;
        const auto level = static_cast<ZoomLevel>(i);
        slider->onValueChanged.addListener(whileAlive(*this, [level](ControlsPanel& p) {
          // The slider is found again through the panel's list by its zoom level, which works
          // because sliders_ is filled in that order.
          const engine::ui::Slider* moved = p.sliders_[static_cast<int>(level)].slider.get();
          if (auto* store = p.world().service<engine::KeyValueStore>(); store && moved)
            store->setFloat(controls::zoomSensitivityKey(level), moved->value());
          // Updates the multiplier beside the slider. The slider itself is left alone, as its
          // value already matches the stored one.
          p.refresh();
        }));
      }
      // Added even when the row or its slider could not be made, so that an index in sliders_ is
      // still the zoom level.
      sliders_.push_back(entry);
    }
  }
  if (keys) {
    const auto& actions = controls::actions();
    // Rounds up, so the left column takes the odd one: 13 actions give (13 + 1) / 2 = 7, with 7 on
    // the left and 6 on the right. With no actions this is 0, but then the loop that divides by it
    // does not run.
    const int perColumn = static_cast<int>((actions.size() + kKeyColumns - 1) / kKeyColumns);
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
      // The quotient picks the column and the remainder the row. With 7 per column, action 8 is in
      // column 1 (x = 270), row 1, one keyRowStep below the top.
      const float x = (i / perColumn == 0 ? -1.f : 1.f) * kKeyColumnX;
      engine::GameObject* row = addRow(bindingRow, *keys, {x, firstRowY - (i % perColumn) * keyRowStep}, actions[i].name);
      if (engine::ui::Label* l = labelOf(row, "Caption")) l->text = upper(actions[i].caption);
      BindingRow entry{actions[i].name, {labelOf(row, "Key0/Label"), labelOf(row, "Key1/Label")}};
      for (int slot = 0; slot < controls::kBindingSlots; ++slot)
        if (engine::ui::Button* b = buttonOf(row, slot == 0 ? "Key0" : "Key1"))
          b->onClick.addListener(whileAlive(*this, [name = std::string(actions[i].name), slot](ControlsPanel& p) {
            // The action goes by a copy of its name and is looked up anew on each press, so the
            // listener keeps no pointer into the action table.
            p.rebind(name, slot);
          }));
      bindings_.push_back(std::move(entry));
    }
  }
  // Until this call the value labels still show the templates' text and the sliders their initial
  // values.
  refresh();
}

// Rows here are named by the store keys of their settings, unlike the choice rows of the aiming
// page, which have literal names.
void ControlsPanel::buildAccess(engine::GameObject& page) {
  float y = firstRowY;
  addChoice(page, {0, y}, accessibility::kSubtitlesKey, "SUBTITLES", &ControlsPanel::cycleSubtitles,
            subtitlesValue_);
  addChoice(page, {0, y -= rowStep}, accessibility::kHudScaleKey, "HUD SCALE", &ControlsPanel::cycleHudScale, hudScaleValue_);
  addChoice(page, {0, y -= rowStep}, accessibility::kColorPresetKey, "ENEMY COLOURS", &ControlsPanel::cycleColorPreset,
            presetValue_);
  addChoice(page, {0, y -= rowStep}, accessibility::kMenuTextSizeKey, "MENU TEXT", &ControlsPanel::cycleMenuText,
            menuTextValue_);
  addChoice(page, {0, y -= rowStep}, accessibility::kReducedMotionKey, "REDUCED MOTION",
            &ControlsPanel::cycleReducedMotion, motionValue_);
}

// Each label is tested first, because a missing page or row leaves its ref empty. Called after
// every change, it rewrites all the rows and not just the changed one.
void ControlsPanel::refresh() {
  const engine::KeyValueStore* store = world().service<engine::KeyValueStore>();
  if (engine::ui::Label* l = subtitlesValue_.get()) l->text = accessibility::subtitles(store) ? "ON" : "OFF";
  if (engine::ui::Label* l = hudScaleValue_.get()) l->text = percent(accessibility::hudScalePercent(store));
  if (engine::ui::Label* l = presetValue_.get()) l->text = accessibility::colorPresetName(accessibility::colorPreset(store));
  if (engine::ui::Label* l = menuTextValue_.get()) l->text = percent(accessibility::menuTextPercent(store));
  if (engine::ui::Label* l = motionValue_.get()) l->text = accessibility::reducedMotion(store) ? "ON" : "OFF";
  const engine::Input* input = world().system<engine::Input>();
  if (engine::ui::Label* l = assistValue_.get())
    l->text = kAssistNames[static_cast<int>(controls::aimAssist(store, input))];
  if (engine::ui::Label* l = curveValue_.get()) l->text = kCurveNames[static_cast<int>(controls::lookCurve(store))];
  if (engine::ui::Label* l = gyroValue_.get()) l->text = kGyroNames[static_cast<int>(controls::gyroMode(store))];
  for (int i = 0; i < static_cast<int>(sliders_.size()); ++i) {
    const float v = controls::zoomSensitivity(store, static_cast<ZoomLevel>(i));
    // Set without notifying: the listener would store the value and call refresh() again from
    // within refresh(). The tolerance keeps rounding differences from moving the slider.
    if (engine::ui::Slider* s = sliders_[i].slider.get(); s && std::abs(s->value() - v) > 1e-4f) s->setValueWithoutNotify(v);
    if (engine::ui::Label* l = sliders_[i].value.get()) l->text = multiplier(v);
  }
  for (BindingRow& row : bindings_) {
    const controls::Action* action = controls::findAction(row.action);
    if (!action) continue;
    const std::vector<std::string> keys = controls::boundKeys(store, *action);
    // The slot waiting for a key shows dots; the action's other slot keeps its caption. Outside a
    // wait waitingAction is empty and the captions come from the store.
    for (int slot = 0; slot < controls::kBindingSlots; ++slot)
      if (engine::ui::Label* l = row.keys[slot].get())
        l->text = waitingAction == row.action && waitingSlot == slot ? "..." : controls::keyCaption(keys[slot]);
  }
}

// Builds first, since the screen may be opened before onStart() has run. A wait left from earlier
// is dropped before refresh(), or its slot would still show dots.
void ControlsPanel::open() {
  build();
  waitingAction.clear();
  showPage(Page::Aiming);
  refresh();
  checks_.setActive(*this, settingsPanel, false, "settingsPanel", "open");
  checks_.setActive(*this, screen, true, "screen", "open");
}

// Also abandons a key binding in progress; otherwise the next key pressed after closing would be
// bound.
void ControlsPanel::close() {
  waitingAction.clear();
  if (engine::GameObject* p = prompt.get()) p->setActive(false);
  // The sliders store as they move; the save comes once, here.
  if (auto* store = checks_.store(*this, "close")) store->save();
  checks_.setActive(*this, screen, false, "screen", "close");
  checks_.setActive(*this, settingsPanel, true, "settingsPanel", "close");
}

void ControlsPanel::showPage(Page page) {
  if (engine::GameObject* a = aimingPage.get()) a->setActive(page == Page::Aiming);
  if (engine::GameObject* k = keysPage.get()) k->setActive(page == Page::Keys);
  if (engine::GameObject* k = accessPage.get()) k->setActive(page == Page::Access);
  // The page's enum value picks the highlighted tab, so tabImages must be in the order of Page.
  engine::ui::showChoice(tabImages, static_cast<int>(page), engine::Color{0.93f, 0.52f, 0.16f, 1.0f},
                         engine::Color{0.2f, 0.25f, 0.31f, 0.96f});
}

void ControlsPanel::showAiming() { showPage(Page::Aiming); }
void ControlsPanel::showKeys() { showPage(Page::Keys); }
void ControlsPanel::showAccess() { showPage(Page::Access); }

// Steps to the next value and wraps: with count 3, current 1 stores 2, and current 2 stores (2 +
// 1) % 3 = 0. Without a store nothing changes, not even the label.
void ControlsPanel::cycle(const char* key, int count, int current) {
  engine::KeyValueStore* store = checks_.store(*this, key);
  if (!store) return;
  store->setInt(key, (current + 1) % count);
  store->save();
  refresh();
}

// The current value is read by the same function that refresh() uses for the label, so a press
// steps on from what the player sees. The other cycle methods do likewise.
void ControlsPanel::cycleAimAssist() {
  const auto* store = world().service<engine::KeyValueStore>();
  cycle("AimAssist", 3, static_cast<int>(controls::aimAssist(store, world().system<engine::Input>())));
}
void ControlsPanel::cycleLookCurve() {
  cycle("LookCurve", 2, static_cast<int>(controls::lookCurve(world().service<engine::KeyValueStore>())));
}
void ControlsPanel::cycleGyro() {
  cycle("GyroAim", 3, static_cast<int>(controls::gyroMode(world().service<engine::KeyValueStore>())));
}

void ControlsPanel::cycleSubtitles() {
  cycle(accessibility::kSubtitlesKey, 2, accessibility::subtitles(world().service<engine::KeyValueStore>()) ? 1 : 0);
}
// The store holds the percentage itself and not an index, so cycle() does not fit and the next
// value comes from nextHudScalePercent().
void ControlsPanel::cycleHudScale() {
  engine::KeyValueStore* store = checks_.store(*this, accessibility::kHudScaleKey);
  if (!store) return;
  store->setInt(accessibility::kHudScaleKey, accessibility::nextHudScalePercent(accessibility::hudScalePercent(store)));
  store->save();
  refresh();
}
void ControlsPanel::cycleColorPreset() {
  cycle(accessibility::kColorPresetKey, kColorPresetCount,
        static_cast<int>(accessibility::colorPreset(world().service<engine::KeyValueStore>())));
}
void ControlsPanel::cycleMenuText() {
  engine::KeyValueStore* store = checks_.store(*this, accessibility::kMenuTextSizeKey);
  if (!store) return;
  const auto& sizes = accessibility::kMenuTextSizes;
  const int count = static_cast<int>(std::size(sizes));
  // Finds the current size's place in the list, as the store holds the size and not its index.
  // From the last of three sizes, (2 + 1) % 3 = 0 leads back to the first.
  int at = 0;
  while (at < count && sizes[at] != accessibility::menuTextPercent(store)) ++at;
  store->setInt(accessibility::kMenuTextSizeKey, sizes[(at + 1) % count]);
  store->save();
  refresh();
}
void ControlsPanel::cycleReducedMotion() {
  cycle(accessibility::kReducedMotionKey, 2, accessibility::reducedMotion(world().service<engine::KeyValueStore>()) ? 1 : 0);
}

void ControlsPanel::resetKeys() {
  engine::KeyValueStore* store = checks_.store(*this, "resetKeys");
  if (!store) return;
  controls::resetBindings(*store);
  store->save();
  // Storing the bindings does not change the keys in use; they must also be applied to the running
  // input. finishBinding() does the same.
  if (auto* input = world().system<engine::Input>()) controls::applyBindings(store, *input);
  refresh();
}

// The action and slot are checked before any state changes, so a bad call leaves a running wait as
// it was. A valid call during a wait replaces it, and refresh() gives the earlier slot its caption
// back.
void ControlsPanel::rebind(std::string action, int slot) {
  const controls::Action* a = controls::findAction(action);
  if (!a || slot < 0 || slot >= controls::kBindingSlots) {
    checks_.report(*this, "there is no key " + std::to_string(slot) + " of the action \"" + action + "\"", "rebind");
    return;
  }
  waitingAction = a->name;
  waitingSlot = slot;
  if (engine::ui::Label* l = promptText.get())
    l->text = std::string("PRESS A KEY OR MOUSE BUTTON FOR ") + a->caption + "\nESC CANCELS, BACKSPACE CLEARS";
  if (engine::GameObject* p = prompt.get()) p->setActive(true);
  refresh();
}

void ControlsPanel::onUpdate() {
  if (waitingAction.empty()) return;
  const engine::Input* input = world().system<engine::Input>();
  if (!input) return;
  // The first key that is not a controller's ends the wait; others pressed in the same frame are
  // ignored. The test matches names that begin with "pad", not those that merely contain it.
  for (const std::string& key : input->keysPressed()) {
    // A controller's buttons are fixed; the wheel's own "either way" is not a key of its own here.
    if (key.rfind("pad", 0) == 0) continue;
    finishBinding(key);
    return;
  }
}

void ControlsPanel::finishBinding(const std::string& key) {
  // Looked up before waitingAction is cleared below, since the name is gone after that.
  const controls::Action* action = controls::findAction(waitingAction);
  engine::KeyValueStore* store = checks_.store(*this, "binding a key");
  const int slot = waitingSlot;
  // The wait ends whatever follows, even with no store or an unknown action, so the prompt cannot
  // stay up.
  waitingAction.clear();
  if (engine::GameObject* p = prompt.get()) p->setActive(false);
  // Escape leaves the binding as it was and backspace clears the slot, so neither key can itself
  // be bound from this screen.
  if (action && store && key != "escape") {
    controls::bindKey(*store, *action, slot, key == "backspace" ? std::string() : key);
    store->save();
    if (auto* input = world().system<engine::Input>()) controls::applyBindings(store, *input);
  }
  // Needed after a cancel too: it turns the dots back into the slot's caption.
  refresh();
}

void ControlsPanel::reflect(engine::TypeBuilder<ControlsPanel>& t) {
  using C = ControlsPanel;
  t.field("screen", &C::screen)
      .field("settingsPanel", &C::settingsPanel)
      .field("aimingPage", &C::aimingPage)
      .field("keysPage", &C::keysPage)
      .field("accessPage", &C::accessPage)
      .field("prompt", &C::prompt)
      .field("promptText", &C::promptText)
      .field("tabImages", &C::tabImages)
      .field("choiceRow", &C::choiceRow)
      .field("sliderRow", &C::sliderRow)
      .field("bindingRow", &C::bindingRow)
      .field("firstRowY", &C::firstRowY)
      .field("rowStep", &C::rowStep)
      .field("keyRowStep", &C::keyRowStep)
      .field("waitingAction", &C::waitingAction)
      .field("waitingSlot", &C::waitingSlot)
      .method("open", &C::open)
      .method("close", &C::close)
      .method("showAiming", &C::showAiming)
      .method("showKeys", &C::showKeys)
      .method("showAccess", &C::showAccess)
      .method("cycleAimAssist", &C::cycleAimAssist)
      .method("cycleLookCurve", &C::cycleLookCurve)
      .method("cycleGyro", &C::cycleGyro)
      .method("cycleSubtitles", &C::cycleSubtitles)
      .method("cycleHudScale", &C::cycleHudScale)
      .method("cycleColorPreset", &C::cycleColorPreset)
      .method("cycleMenuText", &C::cycleMenuText)
      .method("cycleReducedMotion", &C::cycleReducedMotion)
      .method("resetKeys", &C::resetKeys)
      .method("rebind", &C::rebind);
}
