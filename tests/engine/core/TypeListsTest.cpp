// The world's look-ups by type answer from lists it keeps as objects come, go, show and hide;
// whatever happened, they must give what a walk over every object gives, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

class LoudRecorder : public Recorder {
 public:
  static void reflect(TypeBuilder<LoudRecorder>&) {}
};

/// What the look-ups answered before the world kept lists: every object in creation order.
template <class T>
std::vector<Component*> walk(const World& world, FindOptions opt) {
  std::vector<Component*> out;
  for (auto& o : world.objects()) {
    if (o->isDestroying() || !o->inScene() || (!opt.includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->components())
      if (dynamic_cast<T*>(c.get()) && !c->isDestroying() && (opt.includeDisabled || c->enabled()))
        out.push_back(c.get());
  }
  return out;
}

template <class T>
std::vector<Component*> asComponents(const std::vector<T*>& found) {
  return {found.begin(), found.end()};
}

template <class T>
void expectSameAsWalk(World& world, const std::string& type, const std::string& label) {
  const FindOptions options[] = {{}, {.includeInactive = true}, {.includeDisabled = false},
                                 {.includeInactive = true, .includeDisabled = false}};
  for (const FindOptions& opt : options) {
    const std::string where = label + " / " + type + " inactive=" + std::to_string(opt.includeInactive) +
                              " disabled=" + std::to_string(opt.includeDisabled);
    const std::vector<Component*> expected = walk<T>(world, opt);
    EXPECT_EQ(asComponents(world.findObjectsOfType<T>(opt)), expected) << where;
    EXPECT_EQ(world.findObjectOfType<T>(opt), expected.empty() ? nullptr : expected.front()) << where;
    const TypeInfo* info = world.registry().find(type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(world.findComponents(*info, opt), expected) << where;
    EXPECT_EQ(world.findComponent(*info, opt), expected.empty() ? nullptr : expected.front()) << where;
  }
}

void expectAllSameAsWalk(World& world, const std::string& label) {
  expectSameAsWalk<Recorder>(world, "Recorder", label);
  expectSameAsWalk<LoudRecorder>(world, "LoudRecorder", label);
  expectSameAsWalk<Marker>(world, "Marker", label);
}

// A small scene: a parent with children, a second root, components of three types (one a
// subclass of another) spread over them, one of them disabled.
struct Scene {
  GameObject* a;
  GameObject* a1;
  GameObject* a2;
  GameObject* b;
  explicit Scene(World& w) {
    a = &w.createObject("A");
    a1 = &w.createObject("A1", a);
    a2 = &w.createObject("A2", a);
    b = &w.createObject("B");
    a->addComponent<Recorder>();
    a1->addComponent<Marker>();
    a1->addComponent<LoudRecorder>();
    a2->addComponent<Recorder>().setEnabled(false);
    b->addComponent<LoudRecorder>();
    b->addComponent<Marker>();
  }
};

struct Case {
  const char* name;
  std::function<void(World&, Scene&)> change;
};

const Case kCases[] = {
    {"nothing", [](World&, Scene&) {}},
    {"hide a parent", [](World&, Scene& s) { s.a->setActive(false); }},
    {"hide then show a parent", [](World&, Scene& s) { s.a->setActive(false); s.a->setActive(true); }},
    {"hide a child", [](World&, Scene& s) { s.a1->setActive(false); }},
    {"disable and enable components",
     [](World&, Scene& s) {
       s.a->getComponent<Recorder>()->setEnabled(false);
       s.a2->getComponent<Recorder>()->setEnabled(true);
     }},
    {"destroy a component",
     [](World& w, Scene& s) {
       w.destroy(*s.a1->getComponent<LoudRecorder>());
       w.runFrame(1.f / 60);
     }},
    {"destroy a parent with its children",
     [](World& w, Scene& s) {
       w.destroy(*s.a);
       w.runFrame(1.f / 60);
     }},
    {"a component added later to an earlier object comes first",
     [](World&, Scene& s) {
       s.b->addComponent<Recorder>();
       s.a2->addComponent<LoudRecorder>();
     }},
    {"a component added to a hidden object",
     [](World&, Scene& s) {
       s.a->setActive(false);
       s.a1->addComponent<Recorder>();
     }},
    {"reparenting keeps creation order",
     [](World&, Scene& s) {
       s.a1->setParent(s.b);
       s.b->setParent(s.a2);
     }},
    {"reparenting under a hidden object",
     [](World&, Scene& s) {
       s.b->setActive(false);
       s.a1->setParent(s.b);
     }},
    {"a clone joins at the end",
     [](World& w, Scene& s) {
       w.instantiate(*s.a, {1, 2, 3}, glm::quat(1, 0, 0, 0));
       w.instantiate(*s.b, s.a1);
     }},
    {"a hidden clone shown",
     [](World& w, Scene& s) {
       s.b->setActive(false);
       GameObject* copy = w.instantiate(*s.b, {0, 0, 0}, glm::quat(1, 0, 0, 0));
       ASSERT_NE(copy, nullptr);
       copy->setActive(true);
     }},
    {"scene change keeps what survives",
     [](World& w, Scene& s) {
       w.dontDestroyOnLoad(*s.b);
       w.unloadScene(w.activeScene());
       GameObject& next = w.createObject("Next");
       next.addComponent<Marker>();
       next.addComponent<LoudRecorder>();
     }},
    {"a component destroys itself while others are hidden and shown",
     [](World& w, Scene& s) {
       w.destroy(*s.b->getComponent<Marker>());
       s.a->setActive(false);
       w.runFrame(1.f / 60);
       s.a->setActive(true);
       s.b->addComponent<Marker>();
     }},
};

// Each case runs twice: with the lists made before the change (kept up to date as it happens)
// and made only after it (filled by one walk).
class TypeLists : public ::testing::TestWithParam<bool> {};

TEST_P(TypeLists, AnswerAsAWalkOverEveryObjectDoes) {
  const bool listsFirst = GetParam();
  for (const Case& c : kCases) {
    World world;
    registerTestTypes(world);
    world.registry().add<LoudRecorder>("LoudRecorder");
    Scene scene(world);
    if (listsFirst) expectAllSameAsWalk(world, std::string(c.name) + " (before)");
    c.change(world, scene);
    expectAllSameAsWalk(world, c.name);
    world.runFrame(1.f / 60);
    expectAllSameAsWalk(world, std::string(c.name) + " (a frame later)");
  }
}

INSTANTIATE_TEST_SUITE_P(ListsMade, TypeLists, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "BeforeTheChange" : "AfterTheChange"; });

// Someone that remembers what a look-up found asks again when this changes.
TEST(TypeLists, StructureVersionMovesWithEveryChangeThatCanChangeAnAnswer) {
  World world;
  registerTestTypes(world);
  Scene scene(world);
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"hide", [&] { scene.a1->setActive(false); }},
      {"show", [&] { scene.a1->setActive(true); }},
      {"add", [&] { scene.b->addComponent<Recorder>(); }},
      {"rename", [&] { scene.b->setName("B2"); }},
      {"reparent", [&] { scene.a2->setParent(scene.b); }},
      {"create", [&] { world.createObject("C"); }},
      {"destroy", [&] {
         world.destroy(*scene.a);
         world.runFrame(1.f / 60);
       }},
  };
  for (const auto& c : changes) {
    const std::uint64_t before = world.structureVersion();
    c.change();
    EXPECT_NE(world.structureVersion(), before) << c.name;
  }
  const std::uint64_t settled = world.structureVersion();
  world.runFrame(1.f / 60);
  EXPECT_EQ(world.structureVersion(), settled) << "a quiet frame changes nothing";
}

}  // namespace
