#pragma once
// Where the gun sits in front of the eye: low on the right at rest, raised toward the eye line
// and in toward the aim when aiming (still off the middle of the view), low and turned aside
// while sprinting, and swaying with the stride while walking.
#include <glm/vec3.hpp>

struct WeaponPoseInput {
  bool zoomed = false, sprinting = false, crouched = false, grounded = true;
  float speed = 0;        ///< over the ground, m/s
  float stridePhase = 0;  ///< radians; one cycle is two steps
  glm::vec3 modelRest{0}; ///< the gun model's place in the holder at rest
};

struct WeaponPoseSettings {
  float sightHeight = 0.065f;   ///< the sight line above the model's origin
  float sightDrop = 0.04f;      ///< the sights sit this far below the eye line, clear of the aim
  float zoomCentring = 0.4f;   ///< share of the way from the hip's side to the middle when aiming
  float zoomForward = 0.25f;    ///< pushed out from the eye, so the narrower view does not fill with gun
  float bobAmount = 0.012f;     ///< sway at walking speed, m
  float sprintBobAmount = 0.03f;
  float walkSpeed = 4;          ///< the speed bobAmount belongs to
  glm::vec3 sprintOffset{-0.03f, -0.05f, -0.02f};
  glm::vec3 sprintTilt{-6, 12, 12};  ///< degrees, turned about the eye
};

struct WeaponPose {
  glm::vec3 offset{0};       ///< added to the holder's rest position
  glm::vec3 tiltDegrees{0};  ///< turned on top of its rest rotation
};

WeaponPose weaponPose(const WeaponPoseInput& in, const WeaponPoseSettings& s);
