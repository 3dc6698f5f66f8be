/*
 * Loads a scene whose widgets are bound by name to methods of a listener object, then works the
 * widgets and looks at what the listener received. Input comes as touches, a named click or direct
 * calls on the widget. The last test does without the listener and follows a localised label
 * through changes of term and language.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

/// What the scene's bindings call.
class Probe : public Component {
 public:
  std::vector<float> values;
  int total = 0;
  int flags = 0;
  // Starts true so that the first switch to off is a visible change; the counter beside it shows
  // that the call came exactly once.
  bool flag = true;
  void take(float v) { values.push_back(v); }
  void add(int n) { total += n; }
  void setFlag(bool on) {
    flag = on;
    ++flags;
  }
  // The scene's bindings refer to these names as strings, so renaming one here breaks the scene
  // without a compile error.
  static void reflect(TypeBuilder<Probe>& t) {
    t.method("take", &Probe::take).method("add", &Probe::add).method("setFlag", &Probe::setFlag);
  }
};

struct SceneWidgets : UiWorld {
  Probe* probe = nullptr;
  void SetUp() override {
    // The type has to be known before the scene loads, because the listener's component is created
    // from its name.
    world.registry().add<Probe>("Probe");
    std::string error;
    ASSERT_TRUE(world.scenes().loadNow("UiBindings", error)) << error;
    frame();
    probe = world.find("Listener")->getComponent<Probe>();
  }
  template <class T>
  T& at(const char* path) {
    return *world.find(path)->getComponent<T>();
  }
};

TEST_F(SceneWidgets, SliderDragsCallTheBoundOperationWithTheValue) {
  Slider& slider = at<Slider>("Hud/Sensitivity");
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_TRUE(probe->values.empty());  // loading the scene is not a change

  // The slider spans x 440..840 at y 160.
  down({740, 160});
  frame();
  move({900, 165});
  frame();
  up();
  frame();
  EXPECT_EQ(probe->values, (std::vector<float>{0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(at<RectTransform>("Hud/Sensitivity/Fill").anchorMax.x, 1.0f);
}

TEST_F(SceneWidgets, RemovingListenersKeepsTheScenesBindings) {
  Slider& slider = at<Slider>("Hud/Sensitivity");
  int heard = 0;
  slider.onValueChanged.addListener([&] { ++heard; });
  slider.setValue(0.2f);
  EXPECT_EQ(heard, 1);
  // Only listeners added in code go. The scene's binding still receives 0.3, while the counter
  // stays at 1.
  slider.onValueChanged.removeAllListeners();
  slider.setValue(0.3f);
  slider.setValue(0.3f);  // no change, no call
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(probe->values, (std::vector<float>{0.2f, 0.3f}));
  ASSERT_EQ(slider.onValueChanged.bindings().size(), 1u);
}

TEST_F(SceneWidgets, TogglesAndButtonsCallTheirBindings) {
  tap({940, 360});
  EXPECT_FALSE(at<Toggle>("Hud/Sound").isOn());
  EXPECT_FALSE(probe->flag);
  EXPECT_EQ(probe->flags, 1);
  EXPECT_FALSE(world.find("Hud/Sound/Check", true)->activeSelf());

  std::string error;
  ASSERT_TRUE(hooks.click("Hud/Reload", error)) << error;
  // The 5 is the argument stored with the binding in the scene, as the click itself carries no
  // number.
  EXPECT_EQ(probe->total, 5);
}

TEST_F(SceneWidgets, LocalisedLabelsTakeTheirTermsAtOnce) {
  Label& title = at<Label>("Hud/Title");
  EXPECT_EQ(title.text, "PLAY");
  EXPECT_TRUE(title.bold);

  Localize& l = at<Localize>("Hud/Title");
  l.setTerm("Menu/Quit");
  l.setSecondaryTerm("");
  l.localize();
  EXPECT_EQ(title.text, "QUIT");

  LogCapture log;
  // An unknown term leaves the old text standing and logs a line, so the label does not go blank.
  l.setTerm("Menu/Nothing");
  l.localize();
  EXPECT_EQ(title.text, "QUIT");
  EXPECT_TRUE(log.contains("no text for term \"Menu/Nothing\" in \"en\"")) << log.text();

  Localization& table = *world.system<Localization>();
  // Three ways to fail: no table, a term that is not a string, and a name with a path in it. Each
  // returns false and leaves "en" in use.
  EXPECT_FALSE(table.setLanguage("fr"));
  EXPECT_TRUE(log.contains("text/fr.json: no term table")) << log.text();
  EXPECT_FALSE(table.setLanguage("broken"));
  EXPECT_TRUE(log.contains("broken.json: /Menu/Play: the text of a term is a string")) << log.text();
  EXPECT_FALSE(table.setLanguage("../en"));
  EXPECT_EQ(table.language(), "en");

  // The label still holds the term that had no text before. Setting the table is enough to refresh
  // it, with no localize() call and no frame.
  table.setTable("de", {{"Menu/Nothing", "NICHTS"}});
  EXPECT_EQ(title.text, "NICHTS");
}

}  // namespace
