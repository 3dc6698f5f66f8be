/*
 * Pins down when component hooks, updates and removal happen, and what look-ups, messages and
 * clones see in between. Recorder components write "label.hook" lines into the fixture's journal
 * and count their updates, and the tests compare both after each change or frame. On an active
 * object onCreate and onEnable run at once, while onStart and the updates wait for runFrame.
 * Removal through destroy() also waits for a frame, so tests that expect it must run one first.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

struct Lifecycle : ::testing::Test {
  Journal journal;  // outlives the world, whose end still writes to it
  World world;
  Lifecycle() { registerTestTypes(world); }

  Recorder& add(GameObject& o, const std::string& label) {
    return o.addComponent<Recorder>(&journal, label);
  }
  // A frame is about 16.7 ms, shorter than the 20 ms fixed step, so a single frame may hold no
  // fixed step at all.
  void frame() { world.runFrame(1.f / 60); }
};

TEST_F(Lifecycle, HooksRunInOrderAndUpdatesOnlyAfterStart) {
  GameObject& o = world.createObject("A");
  Recorder& r = add(o, "a");
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));
  EXPECT_EQ(r.updates, 0);
  // onStart and the first update share this frame, with onStart first.
  frame();
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start"}));
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(r.lateUpdates, 1);
  frame();
  frame();
  EXPECT_EQ(r.updates, 3);
  EXPECT_EQ(r.fixedUpdates, 2);  // 3 frames of 1/60 s hold 2 steps of 0.02 s
}

TEST_F(Lifecycle, HiddenObjectWaitsForItsFirstShowing) {
  GameObject& parent = world.createObject("P");
  parent.setActive(false);
  GameObject& child = world.createObject("C", &parent);
  Recorder& r = add(child, "c");
  frame();
  // Nothing has run, not even onCreate: an object below a hidden parent is not created in this
  // sense until it is first shown.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(r.updates, 0);
  parent.setActive(true);
  EXPECT_EQ(journal, (Journal{"c.create", "c.enable"}));
  frame();
  EXPECT_EQ(r.updates, 1);
  parent.setActive(false);
  EXPECT_EQ(journal.back(), "c.disable");
  frame();
  EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsCreateButNoUpdatesUntilEnabled) {
  GameObject& o = world.createObject("A");
  // The object is hidden first so that the component can be disabled before any hook runs. On an
  // active object addComponent would already have called onEnable.
  o.setActive(false);
  Recorder& r = add(o, "a");
  r.setEnabled(false);
  o.setActive(true);
  frame();
  // Showing the object creates the component although it is disabled; onEnable and onStart wait
  // for setEnabled(true).
  EXPECT_EQ(journal, (Journal{"a.create"}));
  EXPECT_EQ(r.updates, 0);
  r.setEnabled(true);
  frame();
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start"}));
  EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, UpdatesFollowCreationThenComponentOrder) {
  Journal order;
  struct Tracer : Component {
    // Set only after addComponent returns, which is early enough because onUpdate first runs in
    // the next frame.
    Journal* out = nullptr;
    std::string name;
    void onUpdate() override { out->push_back(name); }
  };
  GameObject& b = world.createObject("B");
  GameObject& a = world.createObject("A");
  auto mk = [&](GameObject& o, const std::string& n) {
    auto& t = o.addComponent<Tracer>();
    t.out = &order;
    t.name = n;
  };
  // The components are added to A first, but B was created first, so b1 still leads. Within A the
  // order of adding decides.
  mk(a, "a1");
  mk(b, "b1");
  mk(a, "a2");
  frame();
  EXPECT_EQ(order, (Journal{"b1", "a1", "a2"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndEmptiesReferences) {
  GameObject& o = world.createObject("A");
  GameObject& child = world.createObject("Child", &o);
  Recorder& r = add(child, "c");
  frame();
  Ref<GameObject> ref(&o);
  Ref<Recorder> comp(&r);
  // Destroying the parent takes the child and its components along, which is why the reference to
  // the child's Recorder empties too.
  world.destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // An enabled component hears onDisable before onDestroy.
  EXPECT_EQ(journal, (Journal{"c.create", "c.enable", "c.start", "c.disable", "c.destroy"}));
  EXPECT_EQ(world.find("A"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
  GameObject& o = world.createObject("A");
  Ref<GameObject> ref(&o);
  world.destroy(o, 0.5f);
  // 20 frames are 0.33 s, short of the 0.5 s delay; the 15 after them bring the total to 0.58 s.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_TRUE(ref);
  for (int i = 0; i < 15; ++i) frame();
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ComponentsAddedAndDestroyedOneByOne) {
  GameObject& o = world.createObject("A");
  Recorder& first = add(o, "1");
  Recorder& second = add(o, "2");
  Recorder& third = add(o, "3");
  EXPECT_EQ(o.getComponents<Recorder>(), (std::vector<Recorder*>{&first, &second, &third}));
  world.destroy(second);
  frame();
  // Removing the middle component leaves the others in the order they were added.
  EXPECT_EQ(o.getComponents<Recorder>(), (std::vector<Recorder*>{&first, &third}));
  EXPECT_EQ(first.updates, 1);
}

TEST_F(Lifecycle, LookUpsHonourInactiveAndDisabled) {
  GameObject& root = world.createObject("Root");
  GameObject& hidden = world.createObject("Hidden", &root);
  hidden.setActive(false);
  Recorder& inHidden = add(hidden, "h");
  Recorder& disabled = add(root, "d");
  disabled.setEnabled(false);
  // By default a look-up accepts disabled components but skips inactive objects, so the one in
  // Hidden is passed over.
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &disabled);
  // Leaves nothing: the root's Recorder is disabled and the other one sits on an inactive object.
  EXPECT_EQ(root.getComponentInChildren<Recorder>({.includeInactive = false, .includeDisabled = false}), nullptr);
  EXPECT_EQ(root.getComponentsInChildren<Recorder>({.includeInactive = true}).size(), 2u);
  EXPECT_EQ(world.findObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Recorder>({.includeInactive = true}).size(), 2u);
  EXPECT_EQ(hidden.getComponentInParent<Recorder>({.includeInactive = true}), &inHidden);
  EXPECT_EQ(world.find("Root/Hidden"), nullptr);  // only active objects are found by name
  // Unlike the world's find, findChild also sees inactive children.
  EXPECT_EQ(root.findChild("Hidden"), &hidden);
}

// A family of components: world-wide look-ups find a type's derived kinds and nothing else, also
// when asked again (the answers for a pair of types are remembered).
struct Shape : Component {};
struct Round : Shape {};
struct Loose : Component {};

TEST_F(Lifecycle, WorldLookUpsFindDerivedTypesAndOnlyThemEveryTime) {
  GameObject& a = world.createObject("A");
  Shape& shape = a.addComponent<Shape>();
  Round& round = world.createObject("B").addComponent<Round>();
  add(a, "r");
  // The second pass repeats the questions once their answers are remembered.
  for (int ask = 0; ask < 2; ++ask) {
    SCOPED_TRACE(ask);
    const std::vector<Shape*> shapes = world.findObjectsOfType<Shape>();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0], &shape);
    // The pointer is converted first, because the look-up hands out a Round as its Shape base.
    EXPECT_EQ(shapes[1], static_cast<Shape*>(&round));
    EXPECT_EQ(world.findObjectOfType<Round>(), &round);
    EXPECT_EQ(world.findObjectsOfType<Round>().size(), 1u);
    EXPECT_EQ(world.findObjectOfType<Loose>(), nullptr);
  }
  // Loose was asked for while none existed. What is remembered concerns types and not the objects
  // found, or this new component would be missed.
  Loose& loose = world.createObject("C").addComponent<Loose>();
  EXPECT_EQ(world.findObjectOfType<Loose>(), &loose);
  EXPECT_EQ(world.findObjectsOfType<Shape>().size(), 2u);
}

TEST_F(Lifecycle, MessagesReachEveryComponentOfActiveObjectsOnly) {
  GameObject& o = world.createObject("A");
  Recorder& r = add(o, "a");
  Marker& m = o.addComponent<Marker>();
  r.setEnabled(false);
  // Both components handle Ping, and being disabled does not keep the Recorder from receiving it.
  // The result is the number of handlers that ran.
  EXPECT_EQ(world.sendMessage(o, "Ping"), 2);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(m.value, 1);
  // Only the Recorder takes Add, and its count goes from 1 to 1 + 5 = 6.
  EXPECT_EQ(world.sendMessage(o, "Add", 5), 1);
  EXPECT_EQ(r.calls, 6);
  EXPECT_EQ(world.sendMessage(o, "NoSuchHandler"), 0);
  o.setActive(false);
  EXPECT_EQ(world.sendMessage(o, "Ping"), 0);
  EXPECT_EQ(m.value, 1);
}

TEST_F(Lifecycle, CloneReferencesPointIntoTheClone) {
  GameObject& o = world.createObject("Soldier");
  GameObject& gun = world.createObject("Gun", &o);
  GameObject& outside = world.createObject("Outside");
  Recorder& r = add(o, "s");
  Recorder& g = add(gun, "g");
  // Two references point inside the copied tree and one outside it. The first two must be
  // redirected to the matching parts of the clone, while the outside one keeps its target.
  r.target.reset(&gun);
  r.peer.reset(&g);
  g.target.reset(&outside);
  GameObject* copy = world.instantiate(o, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &o);
  auto* rc = copy->getComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->target.get(), copy->findChild("Gun"));
  EXPECT_EQ(rc->peer.get(), copy->findChild("Gun")->getComponent<Recorder>());
  EXPECT_EQ(copy->findChild("Gun")->getComponent<Recorder>()->target.get(), &outside);
  EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(rc->label, "s");
  // onCreate and onEnable ran before instantiate returned; onStart waits for the frame.
  EXPECT_TRUE(rc->created && rc->enabledOnce);
  EXPECT_FALSE(rc->started);
  world.runFrame(1.f / 60);
  EXPECT_TRUE(rc->started);
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesUnload) {
  GameObject& keep = world.createObject("Keep");
  GameObject& drop = world.createObject("Drop");
  world.dontDestroyOnLoad(keep);
  Ref<GameObject> k(&keep), d(&drop);
  // No frame is run afterwards: unloading empties the references at once, unlike destroy().
  world.unloadScene(world.activeScene());
  EXPECT_TRUE(k);
  EXPECT_FALSE(d);
}

}  // namespace

namespace {

TEST_F(Lifecycle, ChildrenAreActiveWhenTheParentHearsItIsEnabled) {
  struct Watcher : Component {
    bool childActiveSeen = false;
    void onEnable() override {
      // Reads the child's state from inside the parent's hook. Were children activated only after
      // the parent's hooks, this would record false.
      childActiveSeen = !gameObject().children().empty() && gameObject().children()[0]->activeInHierarchy();
    }
  };
  GameObject& parent = world.createObject("P");
  parent.setActive(false);
  world.createObject("C", &parent);
  auto& w = parent.addComponent<Watcher>();
  parent.setActive(true);
  EXPECT_TRUE(w.childActiveSeen);
}

TEST_F(Lifecycle, HidingDuringActivationDisablesOnlyWhatWasEnabled) {
  struct Hider : Component {
    // Hides the parent while setActive(true) on that parent is still working its way through the
    // children.
    void onEnable() override { gameObject().parent()->setActive(false); }
  };
  GameObject& parent = world.createObject("P");
  parent.setActive(false);
  GameObject& a = world.createObject("A", &parent);
  Recorder& first = add(parent, "p");
  a.addComponent<Hider>();
  GameObject& b = world.createObject("B", &parent);
  add(b, "b");
  journal.clear();
  // The parent's Recorder is enabled first, then A's Hider hides the parent again, which disables
  // that Recorder and ends the activation before B is reached.
  parent.setActive(true);
  // B never heard it was enabled, so it is not told it is disabled either.
  EXPECT_EQ(journal, (Journal{"p.create", "p.enable", "p.disable"}));
  EXPECT_FALSE(first.isActiveAndEnabled());
}

}  // namespace
