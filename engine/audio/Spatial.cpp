/*
 * Turns a source's place relative to the listener into left and right gains. voiceGain combines
 * the fall-off from distanceGain with the side from panFor, weights both by the blend, and splits
 * the result through panGains.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float distanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
  const float minD = std::isfinite(minDistance) ? std::max(minDistance, 0.01f) : 1.0f;
  const float maxD = std::isfinite(maxDistance) ? std::max(maxDistance, minD) : minD;
  // Clamping to minD gives gain 1 up close; logarithmically, minD 2 at distance 8 gives 0.25.
  const float d = std::isfinite(distance) ? std::clamp(distance, minD, maxD) : maxD;
  if (rolloff == AudioRolloff::Linear) {
    if (maxD <= minD) return d <= minD ? 1.0f : 0.0f;
    return 1.0f - (d - minD) / (maxD - minD);
  }
  return minD / d;
}

float panFor(const ListenerPose& listener, const glm::vec3& point) {
  const glm::vec3 toPoint = point - listener.position;
  // With the default pose, up × forward is +X, the listener's right; swapping the operands would
  // mirror the pan.
  const glm::vec3 right = glm::cross(listener.up, listener.forward);
  const float toLength = glm::length(toPoint);
  const float rightLength = glm::length(right);
  if (toLength < 1e-4f || rightLength < 1e-6f || !std::isfinite(toLength)) return 0.0f;
  return std::clamp(glm::dot(toPoint, right) / (toLength * rightLength), -1.0f, 1.0f);
}

StereoGain panGains(float pan) {
  constexpr float kFarEarLoss = 0.7f;
  // Pan 1 leaves 0.3 in the left ear and 1 in the right.
  return {1.0f - kFarEarLoss * std::max(pan, 0.0f), 1.0f - kFarEarLoss * std::max(-pan, 0.0f)};
}

StereoGain voiceGain(const SpatialSettings& source, float volumeScale, float masterVolume,
                     const ListenerPose& listener) {
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  float gain = masterVolume * source.volume * volumeScale;
  float pan = 0.0f;
  if (blend > 0.0f) {
    const float distance = glm::length(source.position - listener.position);
    const float fall = distanceGain(source.rolloff, distance, source.minDistance, source.maxDistance);
    // Blend 0.5 with a fall of 0.25 gives 0.625.
    gain *= 1.0f + blend * (fall - 1.0f);
    pan = blend * panFor(listener, source.position);
  }
  const StereoGain sides = panGains(pan);
  return {gain * sides.left, gain * sides.right};
}

}  // namespace engine
