#pragma once
// Puts the camera at the walker's eye every frame: the stance height is followed with the
// walker's camera smoothing (so crouching and stair steps glide), the walking bob and roll are
// added, the view jolt of a hit or a shot eases back out of the camera, and a blast or a shot shakes it. Lives on the camera's parent,
// the object SmoothMouseLook turns.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class FPSRigidBodyWalker;

class CameraControl : public engine::Component {
 public:
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  /// The camera itself (a child of this object); hit jolts turn it and ease back.
  engine::Ref<engine::GameObject> mainCamObj;
  /// Height of the walking bob and its roll in degrees; steps per second of the bob.
  float bobAmount = 0.035f, bobRoll = 0.6f, bobSpeed = 1.8f;
  /// How fast a jolt eases out of the camera (per second).
  float joltRecovery = 6;
  /// How far the camera shakes now (degrees), and how fast a shake dies away (per second).
  float shake = 0, shakeDecay = 3.5f;
  /// A blast's shake: the camera trembles by up to `degrees`, dying away; a weaker shake while a
  /// stronger one lasts changes nothing.
  void Shake(float degrees);
  /// A shot's short tremble (degrees of roll, a little swing), gone in about a tenth of a second.
  float shotShake = 0, shotShakeDecay = 25;
  void ShakeShot(float degrees);
  /// Third-person view (no touch control switches to it); its distances.
  bool thirdPersonActive = false;
  float zoomDistance = 0, currentDistance = 0;

  void onStart() override;
  void onLateUpdate() override;

  static void reflect(engine::TypeBuilder<CameraControl>& t);

 private:
  float height_ = 0;
  float bobPhase_ = 0;
  bool placed_ = false;
  glm::quat jitter_{1, 0, 0, 0};
  float shotPhase_ = 0;  // the shake's share of the camera's turn, last frame
};
