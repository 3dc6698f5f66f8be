#include "player/WeaponPose.h"

#include <algorithm>
#include <cmath>

WeaponPose weaponPose(const WeaponPoseInput& in, const WeaponPoseSettings& s) {
  WeaponPose pose;
  if (in.zoomed) {
    // Up to just below the eye line and part of the way in, as a phone shooter holds it: the
    // sights come close to the aim but the gun stays low on the right, clear of the middle.
    pose.offset = {-in.modelRest.x * s.zoomCentring, -(in.modelRest.y + s.sightHeight) - s.sightDrop, s.zoomForward};
  } else if (in.sprinting) {
    pose.offset = s.sprintOffset;
    pose.tiltDegrees = s.sprintTilt;
  }
  if (!in.grounded || !(in.speed > 0.05f) || !std::isfinite(in.speed)) return pose;
  // A figure of eight: side to side once a cycle, up and down twice.
  float amount = (in.sprinting ? s.sprintBobAmount : s.bobAmount) *
                 std::clamp(in.speed / std::max(s.walkSpeed, 0.1f), 0.0f, 1.5f);
  if (in.zoomed) amount *= 0.15f;  // a steady aim
  else if (in.crouched) amount *= 0.6f;
  pose.offset.x += std::sin(in.stridePhase) * amount;
  pose.offset.y += -std::abs(std::cos(in.stridePhase)) * amount;
  return pose;
}
