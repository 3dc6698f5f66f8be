#pragma once
// A scripted enemy of the first family: the shared part beside exactly one kind component
// (EnemyStationary, EnemyStrafer, EnemyRunner, EnemyHider) that runs its cycle. It wakes when told
// that it saw the player, shoots him with an instant ray, dies by bullets or a grenade, is blinded
// by flashbangs and reports its death to its level, which is its parent object.
#include "enemies/SimpleEnemy.h"
#include "gameplay/SceneChecks.h"

class EnemyKind;

class EnemyBase : public SimpleEnemy {
 public:
  bool isStationary = false;
  bool isStraffer = false;
  bool isRunner = false;
  bool isHider = false;
  int fireStrength = 10;

  void onEnable() override;

  void sawPlayerInRange(engine::Ref<engine::GameObject> player) override;
  void hitByFlash(glm::vec3 flashPos) override;
  void fireAtPlayer() override;
  void flashEnemy();
  void removeFlash();

  /// The kind component named by the first kind flag that is set, or null.
  EnemyKind* kind() const;

  static void reflect(engine::TypeBuilder<EnemyBase>& t);

 private:
  EnemyKind* needKind(const char* operation);
  void stopEverything() override;
  SceneChecks checks_;
};
