// Difficulty in "GameplayClassic": the stored row is written into the level's soldiers at scene
// start, the pause menu's buttons change it during play (restoring damaged soldiers to the new
// row's health), and enemies shown after a row was applied keep their own values. The kinds the
// levels do not hold yet (dogs, explosive objects) take their own columns of the same row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/NPCAttack.h"
#include "gameplay/DifficultySettings.h"
#include "player/ExplosiveObject.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

struct Expected {
  float health, attackRange, listenRange, damage;
};

// Every soldier of the level, with its damage receiver and its gun.
struct Soldier {
  AI* ai;
  CharacterDamage* body;
  NPCAttack* gun;
};

std::vector<Soldier> soldiers(ClassicScene& scene) {
  std::vector<Soldier> out;
  for (auto& ref : scene.level().levelEnemies) {
    AI* ai = ref.get();
    if (!ai) continue;
    out.push_back({ai, ai->gameObject().getComponentInChildren<CharacterDamage>(),
                   ai->gameObject().getComponentInChildren<NPCAttack>()});
  }
  return out;
}

void expectRow(ClassicScene& scene, const Expected& row, const std::string& when) {
  const auto all = soldiers(scene);
  ASSERT_FALSE(all.empty());
  for (const Soldier& s : all) {
    const std::string who = s.ai->gameObject().name() + " " + when;
    ASSERT_NE(s.body, nullptr) << who;
    ASSERT_NE(s.gun, nullptr) << who;
    EXPECT_FLOAT_EQ(s.body->hitPoints, row.health) << who;
    EXPECT_FLOAT_EQ(s.body->initialHitPoints, row.health) << who;
    EXPECT_FLOAT_EQ(s.ai->attackRange, row.attackRange) << who;
    EXPECT_FLOAT_EQ(s.ai->listenRange, row.listenRange) << who;
    EXPECT_FLOAT_EQ(s.gun->damage, row.damage) << who;
  }
}

const Expected kEasy{100, 30, 25, 2}, kNormal{130, 60, 30, 3}, kHard{130, 65, 32, 3.5};

TEST(Difficulty, AFreshInstallPlaysTheEasyRowAndAStoredRowIsAppliedAtStart) {
  {
    ClassicScene fresh(2);
    fresh.load();
    fresh.frames(2);
    expectRow(fresh, kEasy, "on a fresh install");
  }
  ClassicScene hard(2);
  hard.store().setInt("DifficultyLevel", 2);
  hard.load();
  hard.frames(2);
  expectRow(hard, kHard, "with Hard stored");
}

TEST(Difficulty, ThePauseMenuChangesTheRowDuringPlayAndRestoresDamagedSoldiers) {
  ClassicScene scene(2);
  scene.play();
  Soldier first = soldiers(scene).front();
  first.body->hitPoints = 40;
  scene.tap("HUD/HudRoot/Pause");
  scene.tap("HUD/Pause/Difficulty/Normal");
  EXPECT_EQ(scene.store().getInt("DifficultyLevel"), 1);
  expectRow(scene, kNormal, "after Normal in the pause menu");
  auto* normal = scene.at<engine::ui::Image>("HUD/Pause/Difficulty/Normal");
  auto* easy = scene.at<engine::ui::Image>("HUD/Pause/Difficulty/Easy");
  ASSERT_TRUE(normal && easy);
  EXPECT_NE(normal->color.r, easy->color.r) << "the chosen button is not lit apart";
  scene.tap("HUD/Pause/Resume");
  scene.frames(2);
  expectRow(scene, kNormal, "after resuming");
}

TEST(Difficulty, EnemiesShownAfterTheRowWasAppliedKeepTheirOwnValues) {
  ClassicScene scene(2);
  scene.store().setInt("DifficultyLevel", 2);
  scene.load();
  // Level 1's soldiers are hidden with their level while the row goes in.
  engine::GameObject* other = scene.object("Level1");
  ASSERT_NE(other, nullptr);
  other->setActive(true);
  scene.frames(1);
  for (CharacterDamage* body : other->getComponentsInChildren<CharacterDamage>()) EXPECT_FLOAT_EQ(body->hitPoints, 100);
  expectRow(scene, kHard, "in the level played");
}

TEST(Difficulty, DogsAndExplosiveObjectsTakeTheirOwnColumnsOfTheRow) {
  ClassicScene scene(2);
  scene.load();
  engine::World& world = scene.world();
  engine::GameObject* dog = world.instantiate("dog_enemy", {0, 0, 5}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(dog, nullptr);
  AI& dogAi = *dog->getComponent<AI>();
  CharacterDamage& dogBody = *dog->getComponent<CharacterDamage>();
  NPCAttack& bite = *dog->getComponent<NPCAttack>();
  EXPECT_EQ(dogBody.enemyType, EnemyType::Dog);
  EXPECT_EQ(bite.enemyType, EnemyType::Dog);
  engine::GameObject& barrel = world.createObject("Barrel");
  ExplosiveObject& explosive = barrel.addComponent<ExplosiveObject>();
  scene.frames(1);

  DifficultySettings* table = scene.gc().gameObject().getComponent<DifficultySettings>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->gameDifficulty.size(), 3u);
  table->setDifficulty(1);
  const difficulty& row = table->gameDifficulty[1];
  // The row is not the dog's own: its health and damage must have come from the table.
  ASSERT_NE(row.enemyDogHealth, 60);
  ASSERT_NE(row.enemyDogDamage, 8);
  EXPECT_FLOAT_EQ(dogAi.attackRange, row.enemyDogAttackRange);
  EXPECT_FLOAT_EQ(dogAi.listenRange, row.enemyDogListenRange);
  EXPECT_FLOAT_EQ(dogBody.hitPoints, row.enemyDogHealth);
  EXPECT_FLOAT_EQ(bite.damage, static_cast<float>(row.enemyDogDamage));
  EXPECT_FLOAT_EQ(explosive.hitPoints, row.enemyTankHealth);
  EXPECT_FLOAT_EQ(explosive.initialHitPoints, row.enemyTankHealth);
  expectRow(scene, kNormal, "beside the dog");

  // A row the table does not hold changes nothing.
  table->setDifficulty(7);
  EXPECT_FLOAT_EQ(dogBody.hitPoints, row.enemyDogHealth);
  expectRow(scene, kNormal, "after a row that is not there");
}

}  // namespace
