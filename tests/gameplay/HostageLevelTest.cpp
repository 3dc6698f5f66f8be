// Level 8 of "GameplayClassic", the hostage level, as the scene holds it: the yard's trigger
// throws the molotov and the fires catch one by one, the hint and the countdown come up, a shot
// from the player's gun at the pipe on the back wall brings the water that frees the hostages,
// and a countdown that runs out burns them, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "gameplay/HostageLevelController.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/TimerController.h"
#include "player/FPSPlayer.h"
#include "player/SmoothMouseLook.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;
using engine::GameObject;

struct HostageLevel {
  ClassicScene scene{8};
  HostageLevelController* hostages = nullptr;

  HostageLevel() {
    scene.store().setString("isManualShoot", "YES");
    scene.play();
    hostages = scene.level().gameObject().getComponent<HostageLevelController>();
  }

  // The guards are down: what follows is the objective alone, not a fire fight.
  void guardsDown() {
    GameObject* player = scene.gc().fpsPlayer.get();
    for (auto& ai : scene.level().levelEnemies)
      if (auto* body = ai->gameObject().getComponentInChildren<CharacterDamage>())
        body->ApplyDamage(1000, {0, 0, 1}, player->transform().position(), player, true, false, {}, 0);
    scene.wait(0.5);
  }
  void putPlayerAt(glm::vec3 at) {
    scene.gc().fpsPlayer->transform().setPosition(at);
    scene.frames(3);
  }
  glm::vec3 yardEntrance() {
    for (auto* t : scene.level().gameObject().getComponentsInChildren<PlayerTriggerController>())
      if (t->isHostageLevel) return t->transform().position() - glm::vec3(0, 1.5f, 0);
    ADD_FAILURE() << "level 8 has no hostage trigger";
    return {};
  }
  glm::vec3 pipeAt(int piece) { return hostages->breakablePipObjs[piece]->transform().position(); }
  void shootPipe(int piece) {
    scene.aimAt(pipeAt(piece));
    scene.hold("HUD/HudRoot/Fire", 0.2);
  }
  int shownOf(const std::vector<engine::Ref<GameObject>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& o) { return o->activeSelf(); }));
  }
  int firesLit() { return shownOf(hostages->fireObjs); }
  // Into the yard through its gate; the bottle is in the air from here.
  void walkIn() { putPlayerAt(yardEntrance()); }
  void confirmHint() { scene.tap("HUD/HintMenu/HintPanel/Card/GotIt"); }
  /// Guards down, in through the gate, the fires lit and the hint confirmed: the countdown runs.
  void startCountdown() {
    guardsDown();
    walkIn();
    scene.wait(2.5);
    confirmHint();
  }
  std::string timerText() {
    auto* label = scene.at<engine::ui::Label>("HUD/Timer/TimerText");
    return label ? label->text : "";
  }
};

TEST(HostageLevel, TheHostagesSitTiedUpAndNothingBurnsBeforeTheTrigger) {
  HostageLevel level;
  ASSERT_NE(level.hostages, nullptr);
  ASSERT_GE(level.hostages->hostages.size(), 4u);
  for (auto& a : level.hostages->hostages) EXPECT_EQ(a->currentState(0), "TiedUp") << a->gameObject().name();
  // Not all in step: each started from its own point of the struggle.
  EXPECT_NE(level.hostages->hostages[0]->normalizedTime(0), level.hostages->hostages[1]->normalizedTime(0));
  EXPECT_FALSE(level.hostages->molotovObj->activeSelf());
  EXPECT_EQ(level.firesLit(), 0);
  EXPECT_GE(level.hostages->waterStreams.size(), 4u);
  EXPECT_EQ(level.hostages->waterStreams.size(), level.hostages->breakablePipObjs.size());
  EXPECT_EQ(level.hostages->smokeObjs.size(), level.hostages->breakablePipObjs.size());
}

TEST(HostageLevel, AShotAtThePipeBeforeTheMolotovBreaksNothing) {
  HostageLevel level;
  ClassicScene& scene = level.scene;
  level.guardsDown();
  // In the yard beside the trigger, not in it.
  level.putPlayerAt(level.yardEntrance() + glm::vec3(-4.5f, 0, 1.5f));
  level.shootPipe(1);
  scene.wait(1.0);
  EXPECT_FALSE(level.hostages->molotovFired);
  EXPECT_EQ(level.shownOf(level.hostages->breakablePipObjs), 4);
  EXPECT_EQ(level.shownOf(level.hostages->waterStreams), 0);
  EXPECT_FALSE(scene.shown("HUD/Timer"));
  // Nor does the call itself.
  scene.gc().hitPipe();
  scene.wait(0.5);
  EXPECT_EQ(level.shownOf(level.hostages->breakablePipObjs), 4);
}

TEST(HostageLevel, WalkingInThrowsTheMolotovAmongTheHostagesAndTheFiresCatchOneByOne) {
  HostageLevel level;
  ClassicScene& scene = level.scene;
  level.guardsDown();
  level.walkIn();
  EXPECT_TRUE(level.hostages->molotovFired);
  EXPECT_TRUE(level.hostages->molotovObj->activeSelf());
  EXPECT_FALSE(scene.shown("HUD/HudRoot")) << "the controls go while the bottle flies";
  scene.wait(1.4);
  EXPECT_EQ(level.firesLit(), 0);
  // It came down among the fires, where they catch.
  glm::vec3 middle(0);
  for (auto& f : level.hostages->fireObjs) middle += f->transform().position();
  middle /= static_cast<float>(level.hostages->fireObjs.size());
  const glm::vec3 bottle = level.hostages->molotovObj->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(bottle.x, bottle.z), glm::vec2(middle.x, middle.z)), 3.0f)
      << "landed at " << bottle.x << ", " << bottle.z;
  EXPECT_LT(bottle.y, 1.5f);
  for (int lit = 1; lit <= 4; ++lit) {
    scene.wait(lit == 1 ? 0.15 : 0.2);
    EXPECT_EQ(level.firesLit(), lit) << "0.2 s apart";
    EXPECT_FLOAT_EQ(level.hostages->hostages[lit - 1]->speed, 1.5f) << "a hostage by a fire struggles harder";
  }
  EXPECT_FALSE(scene.shown("HUD/HintMenu/HintPanel"));
  scene.wait(0.25);
  ASSERT_TRUE(scene.shown("HUD/HintMenu/HintPanel")) << "the hint opens when the fires burn";
  EXPECT_EQ(scene.at<engine::ui::Label>("HUD/HintMenu/HintPanel/Card/HintText")->text, scene.level().hintText);
  EXPECT_TRUE(scene.shown("HUD/Timer"));
  EXPECT_EQ(level.timerText(), "29 sec to save the hostages");
  level.confirmHint();
  EXPECT_TRUE(scene.shown("HUD/HudRoot")) << "the hint's button brings the controls back";
  EXPECT_FALSE(scene.shown("HUD/HintMenu/HintPanel"));
  EXPECT_TRUE(scene.shown("HUD/Timer"));
}

TEST(HostageLevel, AShotFromTheGunBreaksThePipeAndTheWaterFreesTheHostages) {
  HostageLevel level;
  ClassicScene& scene = level.scene;
  level.startCountdown();
  level.shootPipe(2);
  EXPECT_FALSE(scene.shown("HUD/Timer")) << "the countdown stops at the shot";
  scene.wait(0.5);
  EXPECT_EQ(level.shownOf(level.hostages->breakablePipObjs), 0);
  EXPECT_EQ(level.shownOf(level.hostages->waterStreams), 4);
  EXPECT_EQ(level.shownOf(level.hostages->smokeObjs), 4);
  scene.wait(2.3);
  EXPECT_FALSE(level.hostages->fireObjs[3]->activeSelf()) << "the last fire dies first";
  EXPECT_TRUE(level.hostages->fireObjs[0]->activeSelf());
  scene.wait(2.0);
  EXPECT_EQ(level.firesLit(), 0);
  EXPECT_FALSE(scene.shown("HUD/HostageComplete"));
  scene.wait(2.0);
  EXPECT_TRUE(scene.shown("HUD/HostageComplete"));
  EXPECT_FALSE(scene.shown("HUD/HudRoot"));
  EXPECT_EQ(scene.store().getInt("LevelsCleared"), 8);
  EXPECT_EQ(scene.world().time().timeScale(), 0.f);
}

TEST(HostageLevel, TheCountdownRunningOutBurnsTheHostagesOnceHoweverLongTheScreenStays) {
  HostageLevel level;
  ClassicScene& scene = level.scene;
  level.startCountdown();
  // 30 seconds shown, gone the frame after "0 sec": 29 and a bit after it came up.
  scene.wait(27.5);
  EXPECT_FALSE(scene.shown("HUD/GameOver")) << level.timerText();
  scene.wait(1.5);
  ASSERT_TRUE(scene.shown("HUD/GameOver"));
  const auto failures = [&scene] {
    const auto events = scene.app().scenarioHooks().events();
    return std::count(events.begin(), events.end(), "Fail_Mission");
  };
  EXPECT_EQ(failures(), 1);
  // Even a running clock (a continue) does not bring the end back.
  scene.world().time().resume();
  scene.wait(2.0);
  EXPECT_EQ(failures(), 1);
  EXPECT_GT(scene.gc()._fpsPlayer->hitPoints, 0.f) << "the hostages burn, not the player";
}

}  // namespace
