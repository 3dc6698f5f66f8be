/*
 * Drives buttons with touches, key events and scripted clicks and counts the listeners that ran.
 * Touches sent with down, move and up, and keys sent with queueKey, are followed by frame() before
 * their effect is checked. The tests cover when a touch counts as a click, how presses and
 * releases pair up when a finger slides off or a button is hidden, how bound keys and scripted
 * clicks meet the same obstacles as a finger, and the tint of a button that cannot be used.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

struct Buttons : UiWorld {};

TEST_F(Buttons, ATouchAtTheCentreClicksOnceUnlessTheButtonCannotTakeIt) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; what they change comes in through
    // the two parameters.
    void (*setUp)(Button& button, GameObject& cover);
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](Button&, GameObject&) {}, 1},
      {"hidden", [](Button& b, GameObject&) { b.gameObject().setActive(false); }, 0},
      {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }, 0},
      {"locked group", [](Button& b, GameObject&) { b.gameObject().parent()->addComponent<CanvasGroup>().interactable = false; }, 0},
      {"disabled component", [](Button& b, GameObject&) { b.setEnabled(false); }, 0},
      {"scaled to nothing", [](Button& b, GameObject&) { b.transform().setLocalScale(glm::vec3(0)); }, 0},
      {"covered", [](Button&, GameObject& cover) { cover.setActive(true); }, 0},
      {"covered by a see-through group",
       [](Button&, GameObject& cover) {
         cover.setActive(true);
         cover.addComponent<CanvasGroup>().blocksRaycasts = false;
       },
       1},
      {"covered by a label", [](Button&, GameObject& cover) {
         // The cover's image is switched off and a label put in its place, so the label alone lies
         // over the button.
         cover.setActive(true);
         cover.getComponent<Image>()->setEnabled(false);
         cover.addComponent<Label>().text = "Fire";
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the row before, so that none of its buttons or covers can take this row's tap.
    for (GameObject* r : world.roots()) world.destroy(*r);
    frame();
    GameObject& root = canvas();
    GameObject& panel = world.createObject("Panel", &root);
    int clicks = 0;
    Button& b = button(panel, "Fire", {100, 50}, &clicks);
    // Same centre as the button but 200 by 200 and added to the canvas after the panel, so it lies
    // on top once a row activates it.
    GameObject& cover = image(root, "Cover", {100, 50}, {200, 200});
    cover.setActive(false);
    c.setUp(b, cover);
    // The canvas centre is at 640, 360; the button's offset of 100, 50 puts its centre at 740,
    // 410.
    tap({740, 410});
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(Buttons, PressAndReleaseComeWithTheFingerAndAClickOnlyOnReleaseOver) {
  GameObject& root = canvas();
  int clicks = 0, presses = 0, releases = 0;
  Button& b = button(root, "Jump", {0, 0}, &clicks);
  b.onPress.addListener([&] { ++presses; });
  b.onRelease.addListener([&] { ++releases; });

  down({640, 360});
  frame();
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  move({1000, 360});  // slides off and lifts elsewhere: released, not clicked
  frame();
  up();
  frame();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 0);

  // Hiding a held button ends its press, so a held control never sticks.
  down({640, 360});
  frame();
  b.gameObject().setActive(false);
  frame();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
  EXPECT_FALSE(b.isPressed());
  // The finger was still down when the button was hidden; lifting it now must not count as a
  // click.
  up();
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, TheDimmedLookOfAButtonThatCannotBeUsedIsInTheDrawList) {
  GameObject& root = canvas();
  int clicks = 0;
  Button& b = button(root, "Bomb", {0, 0}, &clicks);
  b.interactable = false;
  const DrawList& list = ui->rebuildDrawList();
  // An ASSERT, because the next lines index items[0]. The one item is the button's; the canvas
  // adds none.
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_FLOAT_EQ(list.items[0].color.a, b.disabledTint.a);
  EXPECT_FLOAT_EQ(list.items[0].color.r, b.disabledTint.r);
}

TEST_F(Buttons, TheScenarioClickStepGoesThroughHitTesting) {
  GameObject& root = canvas();
  int clicks = 0;
  Button& b = button(root, "Start", {-300, 200}, &clicks);
  std::string error;
  ASSERT_TRUE(hooks.click("Canvas/Start", error)) << error;
  EXPECT_EQ(clicks, 1);

  // click() answers true once it has found the button, even when the button takes no click; the
  // unchanged count shows that the click had no effect. It answers false for a path with no object
  // or no Button.
  b.interactable = false;
  EXPECT_TRUE(hooks.click("Canvas/Start", error));
  b.interactable = true;
  b.gameObject().setActive(false);
  EXPECT_TRUE(hooks.click("Canvas/Start", error));
  EXPECT_EQ(clicks, 1);

  EXPECT_FALSE(hooks.click("Canvas", error));
  EXPECT_EQ(error, "Canvas: \"Canvas\" has no Button");
  EXPECT_FALSE(hooks.click("Nowhere", error));
}

TEST_F(Buttons, ABoundKeyWorksTheButtonOnlyWhereAFingerOnItsCentreWould) {
  struct Case {
    const char* name;
    void (*setUp)(Button& button, GameObject& cover);
    int clicks;
  };
  const Case cases[] = {
      {"shown", [](Button&, GameObject&) {}, 1},
      {"hidden", [](Button& b, GameObject&) { b.gameObject().setActive(false); }, 0},
      {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }, 0},
      {"covered", [](Button&, GameObject& cover) { cover.setActive(true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (GameObject* r : world.roots()) world.destroy(*r);
    frame();
    GameObject& root = canvas();
    int clicks = 0, presses = 0;
    Button& b = button(root, "Grenade", {100, 50}, &clicks);
    // Either key works the button. The "G" queued below matches "g", so case does not matter.
    b.keys = {"g", "3"};
    b.onPress.addListener([&presses] { ++presses; });
    GameObject& cover = image(root, "Cover", {100, 50}, {200, 200});
    cover.setActive(false);
    c.setUp(b, cover);
    input->queueKey("G", true);
    frame();
    // The clicks column serves for presses as well: one where the button can be reached, none
    // elsewhere.
    EXPECT_EQ(presses, c.clicks);  // the press comes with the key going down
    EXPECT_EQ(clicks, 0);
    input->queueKey("G", false);
    frame();
    EXPECT_EQ(clicks, c.clicks);  // the click with it going up
    // Down and up arrive within one frame and must still make a full click, which brings the total
    // to 2 for the shown button.
    input->queueKey("3", true);
    input->queueKey("3", false);
    frame();
    EXPECT_EQ(clicks, 2 * c.clicks);
  }
}

TEST_F(Buttons, AKeyHeldButtonThatGoesAwayIsReleasedWithoutAClick) {
  GameObject& root = canvas();
  int clicks = 0, presses = 0, releases = 0;
  Button& b = button(root, "Fire", {0, 0}, &clicks);
  b.keys = {"leftctrl"};
  b.onPress.addListener([&] { ++presses; });
  b.onRelease.addListener([&] { ++releases; });
  // Matches the bound "leftctrl" although case and spacing differ.
  input->queueKey("Left Ctrl", true);
  frame();
  EXPECT_TRUE(b.isPressed());
  down({640, 360});  // a finger on a button a key holds changes nothing
  frame();
  up();
  frame();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  // Hiding the button ends the key's press with one release and no click.
  b.gameObject().setActive(false);
  frame();
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(b.isPressed());
  b.gameObject().setActive(true);
  // The button is back before the key goes up, but its press has already ended, so this must add
  // neither a release nor a click.
  input->queueKey("Left Ctrl", false);
  frame();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
