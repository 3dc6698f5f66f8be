/*
 * Checks that modal panels take turns: one is open, the others wait, and closing the open one lets
 * the next in. A test asks for panels through openModal() and closes them with setActive(false).
 * The queue notices a closed panel at the next frame or at the next request. The opened list
 * records the order in which opening callbacks ran, apart from what is visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ModalQueue.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

struct Modals : UiWorld {
  GameObject* root = nullptr;
  Component* owner = nullptr;
  std::vector<std::string> opened;

  void SetUp() override {
    root = &canvas();
    owner = root->getComponent<Canvas>();
  }
  /// A hidden full-screen panel with a close button.
  GameObject& panel(const std::string& name) {
    GameObject& p = image(*root, name, {0, 0}, {1280, 720});
    p.setActive(false);
    return p;
  }
  // Given a callback, the queue leaves showing the panel to it, so the callback must activate the
  // panel itself.
  void ask(GameObject& p) {
    openModal(*owner, p, [this, &p] {
      opened.push_back(p.name());
      p.setActive(true);
    });
  }
  bool up(const GameObject& p) const { return p.activeInHierarchy(); }
};

TEST_F(Modals, PanelsOpenOneAtATimeInTheOrderAskedAsEachOneBeforeCloses) {
  GameObject& a = panel("A");
  GameObject& b = panel("B");
  GameObject& c = panel("C");
  ask(a);
  ask(b);
  ask(c);
  ask(b);  // already waiting: no second turn
  frame();
  EXPECT_EQ(opened, std::vector<std::string>{"A"});
  // A panel that is only waiting counts as held too, although it is not on screen.
  EXPECT_TRUE(modalHolds(b));

  a.setActive(false);
  frame();
  EXPECT_EQ(opened, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(up(b));
  EXPECT_FALSE(up(c));

  b.setActive(false);
  frame();
  EXPECT_TRUE(up(c));
  c.setActive(false);
  frame();
  EXPECT_EQ(opened, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(modalHolds(c));
}

TEST_F(Modals, AWaitingPanelThatIsDestroyedOrWhoseOwnerIsGoneIsSkipped) {
  GameObject& a = panel("A");
  GameObject& gone = panel("Gone");
  GameObject& orphan = panel("Orphan");
  GameObject& last = panel("Last");
  GameObject& shortLived = world.createObject("ShortLivedOwner");
  // Any component can be the owner. Here the orphan panel itself survives, so only the loss of its
  // owner can keep it shut.
  Component& lostOwner = shortLived.addComponent<RectTransform>();
  ask(a);
  ask(gone);
  openModal(lostOwner, orphan, [this] { opened.push_back("Orphan"); });
  ask(last);
  world.destroy(gone);
  world.destroy(shortLived);
  frame();

  a.setActive(false);
  // A single frame has to pass over both dead entries and open the last panel. The destroyed
  // panel's callback holds a reference to it and must not run.
  frame();
  EXPECT_EQ(opened, (std::vector<std::string>{"A", "Last"}));
  EXPECT_FALSE(up(orphan));
}

TEST_F(Modals, APanelOpenedByItsTurnMayAskForAnotherWhichWaitsItsOwnTurn) {
  GameObject& a = panel("A");
  GameObject& b = panel("B");
  GameObject& c = panel("C");
  ask(a);
  openModal(*owner, b, [this, &b, &c] {
    // At this point B has its turn but is still inactive. If the queue judged only by visibility,
    // it would take B for closed and open C over it.
    ask(c);  // asked before B is even on screen
    b.setActive(true);
  });
  a.setActive(false);
  frame();
  EXPECT_TRUE(up(b));
  EXPECT_FALSE(up(c));
  b.setActive(false);
  frame();
  EXPECT_TRUE(up(c));
}

TEST_F(Modals, WithoutAnOpeningThePanelIsSimplyShownAndAClosedOneGivesWayAtOnce) {
  GameObject& a = panel("A");
  GameObject& b = panel("B");
  openModal(*owner, a);
  EXPECT_TRUE(up(a));
  openModal(*owner, b);
  EXPECT_FALSE(up(b));
  a.setActive(false);
  // No frame runs in this test: the request itself finds A closed, gives B its turn and only then
  // queues A.
  openModal(*owner, a);  // asked again after closing, it goes behind the one that waited
  EXPECT_TRUE(up(b));
  EXPECT_FALSE(up(a));
}

}  // namespace
