#pragma once
// How loud and how far left or right a source is heard from the listener.
#include <glm/vec3.hpp>

namespace engine {

/// Fall-off of a 3D source with distance.
enum class AudioRolloff {
  Logarithmic,  ///< minDistance / distance, full inside minDistance, held at its value beyond max
  Linear,       ///< full inside minDistance, falling in a straight line to silence at maxDistance
};

/// Where the listener is and which way it faces (world axes: +Y up, +Z forward, +X right).
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// Per-channel gains of a voice.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
};

/// Gain of a 3D source at a distance. Distances are made sane first (minDistance at least 0.01,
/// maxDistance at least minDistance), so bad settings never give NaN or a gain above 1.
float distanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance);

/// Left/right position of a point seen from the listener: -1 hard left, +1 hard right, 0 ahead,
/// behind, above or at the listener.
float panFor(const ListenerPose& listener, const glm::vec3& point);

/// Balance law: the centre keeps both channels at 1; a side source keeps a little in the far ear
/// so a sound never vanishes from one side on headphones.
StereoGain panGains(float pan);

/// Everything that decides a source's loudness, as the mixer sees it.
struct SpatialSettings {
  float volume = 1.0f;
  float spatialBlend = 0.0f;  ///< 0 = 2D, 1 = fully 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  glm::vec3 position{0.0f};
};

/// The gains of a voice: master × source volume × voice scale × the blend of 1 (2D) and the
/// distance gain (3D); the pan is blended the same way.
StereoGain voiceGain(const SpatialSettings& source, float volumeScale, float masterVolume,
                     const ListenerPose& listener);

}  // namespace engine
