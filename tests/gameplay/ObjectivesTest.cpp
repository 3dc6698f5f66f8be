// The hostage objective in "GameplayClassic", with its pieces put on a level's root as a hostage
// level carries them, played through the real HUD: the countdown on the HUD's timer and the pipe
// that frees the hostages. The bomb objective is tested on its own level (BombLevelTest.cpp).
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "gameplay/HostageLevelController.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/ShotReceiver.h"
#include "gameplay/TimerController.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;
using engine::GameObject;

// Makes a child of the level's root, placed in world space. Pass false for what must stay hidden
// until the objective shows it.
GameObject& piece(ClassicScene& scene, const std::string& name, glm::vec3 at, bool shown = true) {
  GameObject& o = scene.world().createObject(name, &scene.level().gameObject());
  o.transform().setPosition(at);
  o.setActive(shown);
  return o;
}

// The frames after the jump let physics notice the new position, so a trigger volume there reports
// the entry.
void putPlayerAt(ClassicScene& scene, glm::vec3 at) {
  scene.gc().fpsPlayer->transform().setPosition(at);
  scene.frames(3);
}

// A hostage level: the trigger, the bottle, three fires, a pipe of two pieces.
struct HostageLevel {
  ClassicScene scene{2};
  HostageLevelController* hostages = nullptr;
  glm::vec3 start, triggerAt;
  // Builds the objective by hand once the scene is playing, since the pieces hang on the running
  // level's root. Nothing is set off here: the tests call throwMolotov() when they want the fires.
  HostageLevel(int countdown) {
    scene.store().setString("isManualShoot", "YES");
    scene.play();
    start = scene.gc().fpsPlayer->transform().position();
    // The volume is 2 wide and centred 4 to the side, so it begins 3 from the start and the player
    // spawns outside it.
    triggerAt = start + glm::vec3(4, 0, 0);
    hostages = &scene.level().gameObject().addComponent<HostageLevelController>();
    GameObject& trigger = piece(scene, "HostageTrigger", triggerAt + glm::vec3(0, 1, 0));
    auto& volume = trigger.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2, 2, 2};
    trigger.addComponent<PlayerTriggerController>().isHostageLevel = true;
    GameObject& bottle = piece(scene, "Molotov", start + glm::vec3(10, 3, 10));
    bottle.addComponent<engine::SphereCollider>().radius = 0.1f;
    // Kinematic, so gravity does not pull the bottle down from its place in the air.
    bottle.addComponent<engine::Rigidbody>().isKinematic = true;
    hostages->molotovObj = &bottle;
    // Fires, steam and water start hidden and the pipe pieces start shown; breaking the pipe
    // reverses the last three, which is what the tests look for.
    for (int i = 0; i < 3; ++i) hostages->fireObjs.push_back(&piece(scene, "Fire" + std::to_string(i), start, false));
    for (int i = 0; i < 2; ++i) {
      hostages->breakablePipObjs.push_back(&piece(scene, "Pipe" + std::to_string(i), start));
      hostages->smokeObjs.push_back(&piece(scene, "Steam" + std::to_string(i), start, false));
    }
    for (int i = 0; i < 4; ++i) hostages->waterStreams.push_back(&piece(scene, "Water" + std::to_string(i), start, false));
    if (auto* timer = scene.at<TimerController>("HUD/Timer")) {
      // Set before the player reaches the trigger, so the countdown starts from the test's own
      // length.
      timer->totalTime = countdown;
      timer->addtionalText = " to save the hostages";
    }
    scene.frames(2);
  }
  int firesLit() {
    int n = 0;
    for (auto& f : hostages->fireObjs) n += f->activeSelf() ? 1 : 0;
    return n;
  }
  // Sets the objective going by walking into the volume, then waits for the throw and the fires.
  // The hint must be dismissed before a test can use the HUD's buttons.
  void throwMolotov() {
    putPlayerAt(scene, triggerAt);
    scene.wait(2.5);
    // The hint comes up with the countdown; its button brings the HUD back.
    scene.tap("HUD/HintMenu/HintPanel/Card/GotIt");
  }
};

TEST(HostageObjective, APipeShotBeforeTheMolotovBreaksNothing) {
  HostageLevel level(30);
  level.scene.gc().hitPipe();
  // Longer than the 0.5 s after which a working shot shows its broken pipe, so a delayed break
  // would be caught too.
  level.scene.wait(1.0);
  EXPECT_TRUE(level.hostages->breakablePipObjs[0]->activeSelf());
  EXPECT_FALSE(level.hostages->waterStreams[0]->activeSelf());
}

TEST(HostageObjective, TheMolotovLightsTheFiresAndThePipeShotPutsThemOutAndFreesTheHostages) {
  HostageLevel level(30);
  ClassicScene& scene = level.scene;
  level.throwMolotov();
  EXPECT_TRUE(level.hostages->molotovFired);
  EXPECT_EQ(level.firesLit(), 3);
  ASSERT_TRUE(scene.shown("HUD/Timer"));
  // Calls the handler directly; the route from a real bullet has its own test below.
  scene.gc().hitPipe();
  EXPECT_FALSE(scene.shown("HUD/Timer")) << "the countdown stops at the shot";
  scene.wait(0.5);
  EXPECT_FALSE(level.hostages->breakablePipObjs[1]->activeSelf());
  EXPECT_TRUE(level.hostages->waterStreams[3]->activeSelf());
  EXPECT_TRUE(level.hostages->smokeObjs[1]->activeSelf());
  // About 3.1 s after the shot the fire at index 2 is out and the one at index 0 still burns; by
  // about 7.1 s all three are out and the completion screen is up.
  scene.wait(2.6);
  EXPECT_FALSE(level.hostages->fireObjs[2]->activeSelf()) << "the last fire dies first";
  EXPECT_TRUE(level.hostages->fireObjs[0]->activeSelf());
  scene.wait(4.0);
  EXPECT_EQ(level.firesLit(), 0);
  EXPECT_TRUE(scene.shown("HUD/HostageComplete"));
  // The scene plays level 2, so finishing it records 2.
  EXPECT_EQ(scene.store().getInt("LevelsCleared"), 2);
}

TEST(HostageObjective, AShotThatHitsThePipeBreaksIt) {
  HostageLevel level(30);
  ClassicScene& scene = level.scene;
  level.throwMolotov();
  // The pipe stands in the line of fire, bound as a scene binds it: a hit calls hitPipe.
  engine::GameObject& view = *scene.object("Player/CameraPivot/MainCamera");
  // Measured from the camera after throwMolotov() has moved the player, so the pipe stands 4 ahead
  // of where he now looks.
  engine::GameObject& pipe = piece(scene, "PipeBody", view.transform().position() + view.transform().forward() * 4.0f);
  pipe.setLayer(1);
  pipe.addComponent<engine::BoxCollider>().size = {1.5f, 1.5f, 0.4f};
  // Builds in code the binding a scene file would hold: target object, component type and method.
  // The type is asserted first because the method is looked up through it.
  engine::EventField::Binding bind;
  bind.target = &scene.gc().gameObject();
  bind.type = scene.world().registry().find("GameController");
  ASSERT_NE(bind.type, nullptr);
  bind.method = bind.type->findMethod("hitPipe");
  bind.call = "GameController.hitPipe";
  pipe.addComponent<ShotReceiver>().onHit.bindings().push_back(bind);
  scene.frames(2);
  scene.hold("HUD/HudRoot/Fire", 0.3);
  scene.wait(0.5);
  EXPECT_FALSE(level.hostages->breakablePipObjs[0]->activeSelf()) << "the shot did not break the pipe";
  EXPECT_TRUE(level.hostages->waterStreams[0]->activeSelf());
}

TEST(HostageObjective, TheCountdownBurnsTheHostagesOnceHoweverLongTheScreenStays) {
  HostageLevel level(3);
  ClassicScene& scene = level.scene;
  level.throwMolotov();
  // Outlasts the 3 s countdown, so the failure has been reported by the time the screen is
  // checked.
  scene.wait(4.0);
  ASSERT_TRUE(scene.shown("HUD/GameOver"));
  // Reads the event list afresh at each call, so the counts before and after the extra wait can be
  // compared.
  const auto failures = [&scene] {
    const auto events = scene.app().scenarioHooks().events();
    return std::count(events.begin(), events.end(), "Fail_Mission");
  };
  EXPECT_EQ(failures(), 1);
  // Even a running clock (a continue) does not bring the end back.
  scene.world().time().resume();
  scene.wait(2.0);
  EXPECT_EQ(failures(), 1);
}

}  // namespace
