// Survival waves in the survival fixture scene, played headless frame by frame: the spawners of a
// wave bring soldiers in, the wave sequencer runs its rows with a warm-up between them, and the
// kills count through the soldiers' own deaths into the level's bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/NPCAttack.h"
#include "engine/core/Log.h"
#include "tests/gameplay/ClassicScene.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/NPCSpawner.h"
#include "gameplay/WarmupText.h"
#include "gameplay/WaveManager.h"
#include "gameplay/WaveText.h"
#include "player/FPSPlayer.h"

namespace {

using classic_test::ClassicScene;

class Survival {
 public:
  /// The fixture at survival wave `wave` (0-based) of chapter 1, the wave displays shown.
  explicit Survival(int wave, bool waveCounter = true) : scene_(1) {
    scene_.store().setString("GameMode", "Survival");
    scene_.store().setInt("SurvivalChapter", 1);
    // The player's automatic trigger would fire at whoever crosses the crosshair; here only the
    // test kills.
    scene_.store().setString("isManualShoot", "YES");
    if (waveCounter) scene_.store().setInt("Game Type", 2);
    GameController::survivalLevelNo = wave;
  }

  ClassicScene& scene() { return scene_; }
  LevelController& level() { return scene_.level(); }

  /// Loads the scene and starts the mission, which brings up the HUD with the wave displays.
  void start() {
    scene_.load("SurvivalFixture");
    // The soldiers are killed by the test; the player only has to live through it.
    player().invulnerable = true;
    scene_.wait(0.9);
    scene_.tap("HUD/LevelStart/StartMission");
  }
  FPSPlayer& player() { return *scene_.world().findObjectOfType<FPSPlayer>(); }

  /// The living soldiers a spawner made.
  std::vector<AI*> spawnedBy(const NPCSpawner& spawner) {
    std::vector<AI*> out;
    for (AI* ai : scene_.world().findObjectsOfType<AI>())
      if (ai->NPCSpawnerComponent.get() == &spawner && ai->CharacterDamageComponent &&
          ai->CharacterDamageComponent->hitPoints > 0)
        out.push_back(ai);
    return out;
  }
  /// Runs the frames in steps short enough that no soldier made meanwhile fires a shot before it
  /// is disarmed: crowding the spawn point, they would otherwise shoot one another down on their
  /// way to the player, and the test would not know who made which kill.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.25) {
      for (NPCAttack* gun : scene_.world().findObjectsOfType<NPCAttack>()) {
        gun->damage = 0;
        gun->force = 0;
      }
      scene_.wait(std::min(0.25, seconds - t));
    }
  }
  /// A shot from the player that kills the soldier.
  void kill(AI& ai) {
    ai.CharacterDamageComponent->ApplyDamage(10000, {0, 0, 1}, player().transform().position(), &player().gameObject(),
                                             true, false, nullptr, 0);
  }

 private:
  ClassicScene scene_;
};

TEST(SurvivalWaves, ASpawnerWithThreeAliveAndFiveInAllNeverHasMoreThanThreeAndMakesExactlyFive) {
  Survival s(1, false);
  s.start();
  NPCSpawner* spawner = s.scene().at<NPCSpawner>("Wave2/Spawner");
  ASSERT_NE(spawner, nullptr);
  // Without the survival "Game Type" the player keeps the wave displays hidden.
  EXPECT_FALSE(s.scene().shown("HUD/HudRoot/WaveDisplay"));
  EXPECT_TRUE(s.scene().shown("HUD/HudRoot"));

  // Left alone, it fills up to three and waits.
  s.run(3);
  EXPECT_EQ(s.spawnedBy(*spawner).size(), 3u);
  EXPECT_EQ(spawner->spawnedNpcAmt, 3);
  for (AI* ai : s.spawnedBy(*spawner)) {
    EXPECT_TRUE(ai->spawned);
    EXPECT_TRUE(ai->huntPlayer);
    EXPECT_EQ(ai->target.get(), &s.player().gameObject()) << "a spawned hunter goes for the player";
  }

  // Kill them as they come: never more than three alive, five made in all, then no more.
  std::size_t most = 0;
  int kills = 0;
  for (int step = 0; step < 40 && kills < 5; ++step) {
    const auto alive = s.spawnedBy(*spawner);
    most = std::max(most, alive.size());
    if (!alive.empty()) {
      s.kill(*alive.front());
      ++kills;
    }
    s.run(0.75);
  }
  EXPECT_EQ(kills, 5);
  EXPECT_LE(most, 3u);
  s.run(3);
  EXPECT_EQ(spawner->spawnedNpcAmt, 5);
  EXPECT_TRUE(s.spawnedBy(*spawner).empty());
  EXPECT_TRUE(spawner->Npcs.empty());
  // The kills went through the level's bookkeeping: the wave's total of 5 completes it.
  EXPECT_EQ(s.level().enemiesKilled, 5);
  EXPECT_TRUE(s.scene().shown("HUD/MissionComplete"));
}

TEST(SurvivalWaves, AnUnlimitedSpawnerSendsItsSoldiersAlongItsRouteOneAtATimeWithoutEnd) {
  Survival s(2, false);
  s.start();
  NPCSpawner* spawner = s.scene().at<NPCSpawner>("Wave3/Spawner");
  engine::GameObject* second = s.scene().object("Wave3/Route/P2");
  ASSERT_TRUE(spawner && second);
  const glm::vec3 goal = second->transform().position();
  for (int round = 1; round <= 3; ++round) {
    // The next one comes at most spawnDelay (2 s) after the last.
    std::vector<AI*> alive;
    for (int step = 0; step < 40 && alive.empty(); ++step) {
      s.run(0.1);
      alive = s.spawnedBy(*spawner);
    }
    ASSERT_EQ(alive.size(), 1u) << "round " << round;
    EXPECT_EQ(spawner->spawnedNpcAmt, round);
    AI& npc = *alive.front();
    EXPECT_FALSE(npc.huntPlayer);
    EXPECT_EQ(npc.waypointGroup.get(), s.scene().object("Wave3/Route"));
    EXPECT_EQ(npc.firstWaypoint, 2);
    // It runs for the second point of the route, not for the player.
    const float before = glm::distance(npc.transform().position(), goal);
    s.run(1);
    EXPECT_LT(glm::distance(npc.transform().position(), goal), before - 2) << "round " << round;
    s.run(1);
    EXPECT_EQ(s.spawnedBy(*spawner).size(), 1u) << "one at a time";
    s.kill(npc);
  }
  // NpcsToSpawn (1) does not stop an unlimited spawner.
  EXPECT_EQ(spawner->spawnedNpcAmt, 3);
}

TEST(SurvivalWaves, ThreeWaveRowsRunOneTwoThreeAndOneAgainWithAWarmUpBetween) {
  Survival s(0);
  s.start();
  WaveManager* waves = s.scene().at<WaveManager>("Wave1/Waves");
  NPCSpawner* a = s.scene().at<NPCSpawner>("Wave1/SpawnerA");
  NPCSpawner* b = s.scene().at<NPCSpawner>("Wave1/SpawnerB");
  ASSERT_TRUE(waves && a && b);
  auto* waveText = s.scene().at<engine::ui::Label>("HUD/HudRoot/WaveDisplay/Text");
  auto* warmupText = s.scene().at<engine::ui::Label>("HUD/HudRoot/WarmupDisplay/Text");
  ASSERT_TRUE(waveText && warmupText);
  EXPECT_EQ(waves->WaveText.get(), s.scene().at<WaveText>("HUD/HudRoot/WaveDisplay/Text"));
  EXPECT_EQ(waves->WaveTextShadow.get(), s.scene().at<WaveText>("HUD/HudRoot/WaveDisplay/Shadow"));

  // The first warm-up: wave 1 of two soldiers, nobody comes until it has counted down.
  EXPECT_EQ(waves->waveNumber, 1);
  EXPECT_EQ(waves->NpcsToSpawn, 2);
  EXPECT_TRUE(a->pauseSpawning);
  EXPECT_EQ(waveText->text, "Wave 1 - Remaining : 2");
  EXPECT_EQ(warmupText->text, "Warmup Time : 3");
  s.run(2.5);
  EXPECT_TRUE(s.spawnedBy(*a).empty());
  EXPECT_EQ(warmupText->text, "Warmup Time : 1");
  s.run(0.75);
  EXPECT_FALSE(a->pauseSpawning);
  EXPECT_EQ(warmupText->text, "INCOMING WAVE");

  std::vector<int> seen = {waves->waveNumber};
  int kills = 0;
  for (int step = 0; step < 600 && seen.size() < 4; ++step) {
    for (NPCSpawner* sp : {a, b})
      for (AI* ai : s.spawnedBy(*sp)) {
        s.kill(*ai);
        ++kills;
      }
    s.run(0.1);
    if (waves->waveNumber != seen.back()) {
      seen.push_back(waves->waveNumber);
      // Each new wave opens with its warm-up: the last one's end shown, the spawners held.
      EXPECT_TRUE(a->pauseSpawning && b->pauseSpawning);
      EXPECT_TRUE(s.player().bulletTimeActive) << "the wave's end is marked with a moment of slow motion";
      s.scene().frames(1);
      EXPECT_EQ(warmupText->text, "WAVE COMPLETE");
      EXPECT_EQ(waveText->text, "Wave " + std::to_string(waves->waveNumber) + " - Remaining : " +
                                    std::to_string(waves->NpcsToSpawn));
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(kills, 8);
  // Rows 2 and 3 were handed to the spawners, and the map's total of 8 completed the level.
  EXPECT_EQ(s.level().enemiesKilled, 8);
  // The wave-end sound slows time for a moment; the completion waits 1.5 s of game time.
  s.run(4);
  EXPECT_TRUE(s.scene().shown("HUD/MissionComplete"));
}

TEST(SurvivalWaves, ASequencerWithoutAWaveStartSoundNeverLetsItsSpawnersGo) {
  Survival s(0);
  s.start();
  WaveManager* waves = s.scene().at<WaveManager>("Wave1/Waves");
  ASSERT_NE(waves, nullptr);
  waves->waveStartFx = {};
  s.run(10);
  for (const char* path : {"Wave1/SpawnerA", "Wave1/SpawnerB"}) {
    NPCSpawner* sp = s.scene().at<NPCSpawner>(path);
    ASSERT_NE(sp, nullptr);
    EXPECT_TRUE(sp->pauseSpawning) << path;
    EXPECT_EQ(sp->spawnedNpcAmt, 0) << path;
  }
  EXPECT_EQ(waves->waveNumber, 1);
  // The warm-up ran out all the same, and its line faded away and was switched off.
  EXPECT_LE(waves->countDown, -2.75f);
  for (const char* path : {"HUD/HudRoot/WarmupDisplay/Text", "HUD/HudRoot/WarmupDisplay/Shadow"}) {
    WarmupText* line = s.scene().at<WarmupText>(path);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->enabled()) << path;
    EXPECT_EQ(line->label->color.a, 0) << path;
  }
}

struct BadWaveData {
  const char* name;
  void (*spoil)(WaveManager&);
  const char* message;
  int waveTotal;
};

class SurvivalBadData : public testing::TestWithParam<BadWaveData> {};

TEST_P(SurvivalBadData, IsReportedAndSkippedWithoutStoppingTheWaves) {
  Survival s(0);
  s.start();
  WaveManager* waves = s.scene().at<WaveManager>("Wave1/Waves");
  NPCSpawner* a = s.scene().at<NPCSpawner>("Wave1/SpawnerA");
  NPCSpawner* b = s.scene().at<NPCSpawner>("Wave1/SpawnerB");
  ASSERT_TRUE(waves && a && b);
  engine::LogCapture log;
  GetParam().spoil(*waves);
  waves->warmupTime = 0.5f;
  waves->startNextWave();
  // Past the "WAVE COMPLETE" line, the short warm-up and a moment of slow motion.
  s.run(12);
  EXPECT_TRUE(log.contains(GetParam().message)) << log.text();
  EXPECT_EQ(waves->NpcsToSpawn, GetParam().waveTotal);
  // Spawner A still makes its share when its own entries are sound.
  EXPECT_EQ(a->spawnedNpcAmt, std::min(a->NpcsToSpawn, GetParam().waveTotal));
  EXPECT_TRUE(s.spawnedBy(*b).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SurvivalBadData,
    testing::Values(
        BadWaveData{"NoRows", [](WaveManager& w) { w.waves.clear(); }, "waves has no row 0", 0},
        BadWaveData{"ARowShorterThanTheSpawners",
                    [](WaveManager& w) {
                      for (auto& row : w.waves) row.NpcCounts.resize(1);
                    },
                    "has no entry 1 in each of its lists", 2},
        BadWaveData{"ATemplateThatCannotBeBuilt",
                    [](WaveManager& w) {
                      for (auto& row : w.waves) row.NpcTypes[1] = {"template", "no_such_soldier"};
                    },
                    "NPCPrefab \"no_such_soldier\" cannot be built", 3}),
    [](const testing::TestParamInfo<BadWaveData>& info) { return std::string(info.param.name); });

}  // namespace
