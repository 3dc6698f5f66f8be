#pragma once
// The settings' Controls screen: aim assist, the look curve and gyro aiming (each a button that
// steps through its choices), a look sensitivity per zoom level (sliders), the desktop's key
// and mouse bindings (two keys per action: press one, then the key or mouse button to use; Esc
// cancels, Backspace clears), and the accessibility settings (AccessSettings: subtitles, HUD
// scale, colour preset, menu text size, reduced motion, each stepping through its choices). Everything is stored at once (ControlSettings) and saved; the
// player reads it when a level starts.
//
// On an always-active object; `screen` is what it shows. Its rows are made from the row
// templates at start, one per setting and one per action, so the screen lists what the game has.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "gameplay/SceneChecks.h"

class ControlsPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> screen, settingsPanel, aimingPage, keysPage, accessPage;
  /// Shown while a binding waits for its key; its label says which.
  engine::Ref<engine::GameObject> prompt;
  engine::Ref<engine::ui::Label> promptText;
  /// The tab buttons' images, lit for the page shown (aiming, keys, access).
  std::vector<engine::Ref<engine::ui::Image>> tabImages;
  engine::AssetRef choiceRow, sliderRow, bindingRow;
  /// Where the rows go (canvas units within the pages): the first row and the step down.
  float firstRowY = 170, rowStep = 66, keyRowStep = 54;

  /// The action and slot waiting for a key ("" when none).
  std::string waitingAction;
  int waitingSlot = 0;

  void onStart() override;
  void onUpdate() override;

  void open();
  void close();
  void showAiming();
  void showKeys();
  void showAccess();
  void cycleAimAssist();
  void cycleLookCurve();
  void cycleGyro();
  void cycleSubtitles();
  void cycleHudScale();
  void cycleColorPreset();
  void cycleMenuText();
  void cycleReducedMotion();
  void resetKeys();
  /// Waits for the next key for an action's slot.
  void rebind(std::string action, int slot);

  static void reflect(engine::TypeBuilder<ControlsPanel>& t);

 private:
  struct SliderRow {
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Label> value;
  };
  struct BindingRow {
    std::string action;
    engine::Ref<engine::ui::Label> keys[2];
  };
  void build();
  /// A row made from its template at `at` on the page, named `name` (the setting or action it works).
  engine::GameObject* addRow(const engine::AssetRef& row, engine::GameObject& page, glm::vec2 at,
                             const std::string& name);
  void addChoice(engine::GameObject& page, glm::vec2 at, const char* name, const char* caption,
                 void (ControlsPanel::*cycle)(), engine::Ref<engine::ui::Label>& value);
  void cycle(const char* key, int count, int current);
  void refresh();
  void finishBinding(const std::string& key);
  enum class Page { Aiming = 0, Keys = 1, Access = 2 };
  void showPage(Page page);
  void buildAccess(engine::GameObject& page);

  engine::Ref<engine::ui::Label> assistValue_, curveValue_, gyroValue_;
  engine::Ref<engine::ui::Label> subtitlesValue_, hudScaleValue_, presetValue_, menuTextValue_, motionValue_;
  std::vector<SliderRow> sliders_;
  std::vector<BindingRow> bindings_;
  bool built_ = false;
  SceneChecks checks_;
};
