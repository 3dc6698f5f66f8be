#pragma once
// One level of a gameplay scene, on the level's root: where the player starts, the texts of its
// start screen and hint, its objective objects and its kill total. It wakes when the player walks
// into its activation volume, counts the kills that the enemies report and completes the mission
// at the total.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class GameController;
class EnemyBase;
class AI;

class LevelController : public engine::Component {
 public:
  /// Euler angles (degrees) of the player at the start.
  glm::vec3 startRotationAngles{0};
  /// The level's simple enemies.
  std::vector<engine::Ref<EnemyBase>> enemies;
  /// The player has entered the activation volume (never goes back).
  bool allEnemiesActive = false;
  std::string missionDetails;
  /// Localisation term of missionDetails.
  std::string translationKey;
  int enemiesKilled = 0;
  /// The scene's controller; set by it at scene start.
  engine::Ref<GameController> gc;
  engine::Ref<engine::GameObject> activationTrigger;
  std::string hintText;
  engine::Ref<engine::GameObject> plantedBomb;
  engine::Ref<engine::GameObject> bombParticles;
  /// Woken by its own volumes only: hits do not wake it.
  bool isSaperatelyTriggered = false;
  /// Kills that complete the level.
  int totalEnemiesCount = 0;
  /// The level's soldier NPCs (map icons).
  std::vector<engine::Ref<AI>> levelEnemies;
  /// The first level controller that starts in the scene.
  static inline engine::Ref<LevelController> instance;
  engine::Ref<engine::GameObject> playerStartingPosition;
  /// The friendly soldier of team play.
  engine::Ref<engine::GameObject> freindlySlodier;

  void onCreate() override;
  void onStart() override;

  /// Wakes the level: the activation volume goes away.
  void playerEnterInRange(engine::Ref<engine::GameObject> player);
  /// One kill; at and above the level's total the mission completes (again on every such kill).
  void EnemyKilled(engine::Ref<engine::GameObject> enemy);
  void enablePlantBomb();
  void pickupBomb();
  /// Deliberately empty: the mission start and the bomb plant call it, and nothing moves.
  void ChangePlayerPosition() {}
  /// Deliberately empty: a special volume neither wakes the level nor anything else.
  void activateCertainEnemies(engine::Ref<engine::GameObject> player,
                              std::vector<engine::Ref<engine::GameObject>> enemiesToActivate);

  static void reflect(engine::TypeBuilder<LevelController>& t);

 private:
  void playDeathSound(const engine::GameObject* enemy);
  SceneChecks checks_;
};
