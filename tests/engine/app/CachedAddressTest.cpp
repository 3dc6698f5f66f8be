// A scenario's "until" resolves its address once and keeps it while nothing in the world changes;
// whatever the frames in between create, destroy, hide, rename or point elsewhere, it must still
// read what the address names now.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/app/Address.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/World.h"
#include "tests/support/Recorder.h"

namespace engine {
namespace {

using fieldfire_test::Recorder;

// Runs its change on the third frame, while the "until" is waiting.
class Stage : public Component {
 public:
  std::function<void()> change;
  int frames = 0;
  void onUpdate() override {
    if (++frames == 3 && change) change();
  }
};

struct Case {
  const char* name;
  const char* address;
  // Builds the scene and returns the change the stage makes on its third frame.
  std::function<std::function<void()>(World&)> build;
};

Recorder& recorder(World& w, const char* name, int calls) {
  Recorder& r = w.createObject(name).addComponent<Recorder>();
  r.calls = calls;
  return r;
}

const Case kCases[] = {
    {"an object created during the step is the first of its type", "Recorder.calls",
     [](World& w) -> std::function<void()> {
       GameObject& first = recorder(w, "First", 0).gameObject();
       return [&w, &first] {
         first.setActive(false);
         recorder(w, "Second", 5);
       };
     }},
    {"the first of its type destroyed during the step", "Recorder.calls",
     [](World& w) -> std::function<void()> {
       Recorder& first = recorder(w, "First", 0);
       recorder(w, "Second", 5);
       return [&w, &first] { w.destroy(first.gameObject()); };
     }},
    {"a component added to an earlier object during the step", "Recorder.calls",
     [](World& w) -> std::function<void()> {
       GameObject& early = w.createObject("Early");
       recorder(w, "Late", 0);
       return [&early] { early.addComponent<Recorder>().calls = 5; };
     }},
    {"an object renamed into the path during the step", "Target:Recorder.calls",
     [](World& w) -> std::function<void()> {
       recorder(w, "Target", 0);
       Recorder& other = recorder(w, "Other", 5);
       return [&w, &other] {
         w.find("Target")->setName("Old");
         other.gameObject().setName("Target");
       };
     }},
    {"a reference pointed elsewhere during the step", "Recorder.peer.calls",
     [](World& w) -> std::function<void()> {
       Recorder& holder = recorder(w, "Holder", 0);
       Recorder& a = recorder(w, "A", 1);
       Recorder& b = recorder(w, "B", 5);
       holder.peer = &a;
       return [&holder, &b] { holder.peer = &b; };
     }},
    {"an address that resolves only once the object exists", "Later:Recorder.calls",
     [](World& w) -> std::function<void()> { return [&w] { recorder(w, "Later", 5); }; }},
};

TEST(CachedAddress, UntilSeesWhatTheStepChanged) {
  for (const Case& c : kCases) {
    World world;
    fieldfire_test::registerTestTypes(world);
    world.createObject("Stage").addComponent<Stage>().change = c.build(world);
    std::ostringstream out;
    ScenarioRunner::Host host;
    host.world = &world;
    host.frame = [&world] { world.runFrame(1.f / 60); };
    host.loadFirstScene = [](const std::string&, std::string&) { return true; };
    host.out = &out;
    ScenarioRunner runner(host);
    Json scenario = Json::parse(R"({"steps": [{"until": "", "equals": 5, "timeout": 1}]})");
    scenario["steps"][0]["until"] = c.address;
    EXPECT_EQ(runner.run(scenario, "until.json"), 0) << c.name << "\n" << out.str();
  }
}

// While nothing changes, the address is not looked up again; a change makes it look once more.
TEST(CachedAddress, LooksUpAgainOnlyWhenTheWorldChanged) {
  World world;
  fieldfire_test::registerTestTypes(world);
  recorder(world, "A", 2);
  CachedAddress address(world, "Recorder.calls");
  std::string error;
  for (int frame = 0; frame < 5; ++frame) {
    const Resolved* r = address.resolve(error);
    ASSERT_NE(r, nullptr) << error;
    EXPECT_EQ(r->get(), Json(2));
    world.runFrame(1.f / 60);
  }
  EXPECT_EQ(address.lookups(), 1);
  recorder(world, "B", 3);
  ASSERT_NE(address.resolve(error), nullptr);
  EXPECT_EQ(address.lookups(), 2);
}

}  // namespace
}  // namespace engine
