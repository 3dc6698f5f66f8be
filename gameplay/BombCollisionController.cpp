/*
 * Gives the bomb to the level when the player touches it: both contact callbacks lead to
 * touchedBy(), which calls pickupBomb() on the parent's LevelController and then hides the bomb.
 */
#include "gameplay/BombCollisionController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "gameplay/LevelController.h"

void BombCollisionController::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) touchedBy(*collision.gameObject);
}

// A pickup with a trigger collider (the player walks through it) answers the same way.
void BombCollisionController::onTriggerEnter(engine::Collider& other) { touchedBy(other.gameObject()); }

void BombCollisionController::touchedBy(engine::GameObject& other) {
  if (!other.compareTag("Player")) return;
  engine::GameObject* root = gameObject().parent();
  LevelController* level = root ? root->getComponent<LevelController>() : nullptr;
  if (level) level->pickupBomb();
  else checks_.report(*this, "the bomb's parent carries no LevelController", "picking up the bomb");
  // Reached with or without a controller, so the player's first touch hides the bomb either way.
  gameObject().setActive(false);
}
