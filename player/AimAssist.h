#pragma once
// Help for a thumb on glass: while the crosshair is over an enemy the look turns slower, and
// when the player's own turn carries the view across one, a share of that turn bends toward
// it. It only ever reshapes the player's own turn: with no turn there is no pull, so it never
// locks on or follows a target by itself, and an enemy is only helped onto when a ray from the
// eye reaches one of its hit boxes first (never through a wall). It works on the look, so it
// helps the same with the fire button and with automatic fire.
//
// On the camera's parent beside SmoothMouseLook, which hands it each frame's turn. The level
// ("AimAssist" in the store, ControlSettings) is read at start and by updateSettings().
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/ControlSettings.h"

class AimAssist : public engine::Component {
 public:
  AimAssistLevel level = AimAssistLevel::Off;
  /// Farther enemies get no help.
  float range = 150;
  /// What the rays to an enemy stop at (the weapons' bullet mask: everything but the player).
  std::uint32_t sightMask = ~(1u << 2 | 1u << 11);
  /// Angles (degrees, from the crosshair to the nearest hit box's centre) within which the look
  /// slows, and within which a turn bends toward the enemy; by level (light, strong).
  glm::vec2 slowAngle{2.5f, 3.5f}, pullAngle{4.5f, 6.5f};
  /// The look speed over an enemy, and the share of the turn that bends toward it.
  glm::vec2 slowFactor{0.7f, 0.5f}, pullShare{0.2f, 0.35f};

  /// The enemy the last turn was helped toward (empty when none), and how far it bent (degrees).
  engine::Ref<engine::GameObject> target;
  glm::vec2 lastPull{0.0f};

  void onStart() override { updateSettings(); }
  void updateSettings();
  /// This frame's turn (yaw right, pitch up, degrees) reshaped: slowed over an enemy, bent toward
  /// one the view is crossing.
  glm::vec2 shape(glm::vec2 turn);

  static void reflect(engine::TypeBuilder<AimAssist>& t);

 private:
  struct Candidate {
    engine::GameObject* enemy = nullptr;
    glm::vec3 point{0.0f};
    float angle = 0;
  };
  /// The enemy hit box nearest the crosshair within `maxAngle`, reachable by a ray from the eye.
  Candidate nearest(const glm::vec3& eye, const glm::vec3& forward, float maxAngle) const;
  bool reachable(const glm::vec3& eye, const glm::vec3& point, const engine::GameObject& enemy) const;
  const engine::Transform& eye() const;
};
