// The survival scene "GameplayGroundSurvival" as the menu starts it: each chapter shows its own
// village and start, chapter 3 plays its tower waves first, and the soldiers its spawners bring
// in fight like the level's own: they take the stored difficulty row and do not shoot each other.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/NPCAttack.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/MiniMap.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/NPCSpawner.h"
#include "gameplay/WaveManager.h"
#include "player/FPSPlayer.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

class SurvivalScene {
 public:
  /// The survival scene at wave `wave` (0-based) of `chapter`, as the menu leaves the store.
  SurvivalScene(int chapter, int wave, int difficulty = 0) : scene_(1) {
    scene_.store().setString("GameMode", "Survival");
    scene_.store().setInt("SurvivalChapter", chapter);
    scene_.store().setInt("Game Type", 2);
    scene_.store().setInt("DifficultyLevel", difficulty);
    // The player's automatic trigger would fire at whoever walks into the crosshair.
    scene_.store().setString("isManualShoot", "YES");
    GameController::survivalLevelNo = wave;
  }
  ClassicScene& scene() { return scene_; }
  void load() { scene_.load("GameplayGroundSurvival"); }
  void start() {
    load();
    player().invulnerable = true;
    scene_.wait(0.9);
    scene_.tap("HUD/LevelStart/StartMission");
  }
  FPSPlayer& player() { return *scene_.world().findObjectOfType<FPSPlayer>(); }
  /// The living soldiers the wave's spawners brought in.
  std::vector<AI*> spawned() {
    std::vector<AI*> out;
    for (AI* ai : scene_.world().findObjectsOfType<AI>())
      if (ai->spawned && ai->CharacterDamageComponent && ai->CharacterDamageComponent->hitPoints > 0) out.push_back(ai);
    return out;
  }

 private:
  ClassicScene scene_;
};

struct Chapter {
  int chapter;
  const char* start;
  const char* shown;
  const char* hidden;
  bool joystick;
  const char* firstWave;
};

class SurvivalChapters : public ::testing::TestWithParam<Chapter> {};

TEST_P(SurvivalChapters, ShowTheirVillageStartAndWaves) {
  const Chapter& c = GetParam();
  for (int wave : {0, 3}) {
    SurvivalScene s(c.chapter, wave);
    s.load();
    ClassicScene& scene = s.scene();
    const std::string what = "chapter " + std::to_string(c.chapter) + " wave " + std::to_string(wave);
    EXPECT_TRUE(scene.object(c.shown)->activeSelf()) << what;
    EXPECT_FALSE(scene.object(c.hidden)->activeSelf()) << what;
    EXPECT_EQ(scene.object("HUD/HudRoot/Joystick")->activeSelf(), c.joystick) << what;
    engine::GameObject* start = scene.object(std::string("Starts/") + c.start);
    ASSERT_NE(start, nullptr);
    EXPECT_LT(glm::distance(s.player().transform().position(), start->transform().position()), 0.05f) << what;
    // Chapter 3's tower waves take the place of the first entries; the later ones are the village's.
    const std::string expected = wave == 0 ? c.firstWave : "Wave4";
    EXPECT_EQ(scene.level().gameObject().name(), expected) << what;
    EXPECT_TRUE(scene.level().gameObject().activeInHierarchy()) << what;
    const int total = scene.level().totalEnemiesCount;
    EXPECT_GT(total, 0) << what;
    scene.wait(0.9);
    scene.tap("HUD/LevelStart/StartMission");
    EXPECT_TRUE(scene.shown("HUD/HudRoot/WaveDisplay")) << what;
    // The kill total is what the wave's sequencer brings in through its spawners.
    const WaveManager* waves = scene.level().gameObject().getComponentInChildren<WaveManager>();
    ASSERT_NE(waves, nullptr) << what;
    EXPECT_EQ(waves->NpcsToSpawn, total) << what;
    EXPECT_EQ(waves->waveNumber, wave + 1) << what << ": its line reads the wave's own number";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachMap, SurvivalChapters,
    ::testing::Values(Chapter{1, "Ziyou", "GroundVillage", "TowerVillage", false, "Wave1"},
                      Chapter{2, "Bellum", "GroundVillage", "TowerVillage", false, "Wave1"},
                      Chapter{3, "Turrim", "TowerVillage", "GroundVillage", true, "TowerWave1"}),
    [](const ::testing::TestParamInfo<Chapter>& info) { return std::string(info.param.start); });

TEST(SurvivalScene, SpawnedSoldiersTakeTheStoredDifficultyRow) {
  SurvivalScene s(1, 0, 2);
  s.start();
  // The warm-up, then the first soldiers come in.
  for (int i = 0; i < 40 && s.spawned().size() < 2; ++i) s.scene().wait(0.25);
  const auto soldiers = s.spawned();
  ASSERT_GE(soldiers.size(), 2u);
  for (AI* ai : soldiers) {
    const std::string who = ai->gameObject().name();
    // The survival scene's Hard row: softer soldiers than the town's, as many come at once.
    EXPECT_FLOAT_EQ(ai->CharacterDamageComponent->hitPoints, 105) << who;
    EXPECT_FLOAT_EQ(ai->CharacterDamageComponent->initialHitPoints, 105) << who;
    EXPECT_FLOAT_EQ(ai->attackRange, 40) << who;
    EXPECT_FLOAT_EQ(ai->listenRange, 32) << who;
    const NPCAttack* gun = ai->gameObject().getComponentInChildren<NPCAttack>();
    ASSERT_NE(gun, nullptr) << who;
    EXPECT_FLOAT_EQ(gun->damage, 3.5) << who;
  }
}

// Soldiers brought in by the spawners show on the HUD radar like the campaign's do, and their
// dot goes when they die.
TEST(SurvivalScene, SpawnedSoldiersShowOnTheRadarUntilTheyDie) {
  SurvivalScene s(1, 0, 0);
  s.start();
  for (int i = 0; i < 40 && s.spawned().empty(); ++i) s.scene().wait(0.25);
  const auto soldiers = s.spawned();
  ASSERT_FALSE(soldiers.empty());
  auto* radar = s.scene().world().findObjectOfType<engine::ui::MiniMap>();
  ASSERT_NE(radar, nullptr);
  for (AI* ai : soldiers) EXPECT_NE(radar->iconOf(ai->gameObject()), nullptr) << ai->gameObject().name();
  AI& first = *soldiers.front();
  first.CharacterDamageComponent->ApplyDamage(1000, glm::vec3(0, 0, 1), first.transform().position(), nullptr, true,
                                              false, nullptr, 0);
  s.scene().frames(2);
  EXPECT_EQ(radar->iconOf(first.gameObject()), nullptr);
}

TEST(SurvivalScene, ASoldierFiringAtThePlayerPastAComradeDoesNotHitTheComrade) {
  // Wave 1's first two soldiers, stood in a file down the south lane: the one behind fires at the
  // player over the nest, the other in the line of fire.
  SurvivalScene s(1, 0);
  s.start();
  for (int i = 0; i < 40 && s.spawned().size() < 2; ++i) s.scene().wait(0.25);
  auto soldiers = s.spawned();
  ASSERT_GE(soldiers.size(), 2u);
  AI* shooter = soldiers[0];
  AI* comrade = soldiers[1];
  const glm::vec3 player = s.player().transform().position();
  for (auto [ai, z] : {std::pair{shooter, -20.f}, std::pair{comrade, -12.f}}) {
    ai->setEnabled(false);  // they hold still where they are put
    ai->gameObject().getComponent<engine::NavMeshAgent>()->Warp({player.x, 0, z});
  }
  s.scene().frames(2);
  NPCAttack* gun = shooter->gameObject().getComponentInChildren<NPCAttack>();
  ASSERT_NE(gun, nullptr);
  gun->inaccuracy = 0;
  shooter->lastVisibleTargetPosition = player + glm::vec3(0, 1.2f, 0);
  shooter->targetDistance = glm::distance(shooter->transform().position(), player);
  const float before = comrade->CharacterDamageComponent->hitPoints;
  gun->Fire();
  s.scene().frames(1);
  EXPECT_GT(gun->lastShotTime, 0) << "the soldier did not fire";
  EXPECT_FLOAT_EQ(comrade->CharacterDamageComponent->hitPoints, before) << "the comrade in the line of fire was hit";
  EXPECT_EQ(s.scene().level().enemiesKilled, 0);
}

}  // namespace
