#pragma once
// A keyframed motion of one object: offsets of its local position and rotation from its rest
// pose over time (a weapon's kick, the camera's dip on landing). Read from
// content/motions/<file>.json:
//
//   { "name": "Fire", "length": 0.25, "interpolation": "smooth", "wrap": "once",
//     "keys": [ {"time": 0,    "position": [0, 0, 0],     "rotation": [0, 0, 0]},
//               {"time": 0.04, "position": [0, 0, -0.03], "rotation": [-4, 0, 0]},
//               {"time": 0.25, "position": [0, 0, 0],     "rotation": [0, 0, 0]} ] }
//
// "name" is what the motion is played by (default: the file's name), so two weapons can each
// have their own "Fire". Positions are metres along the object's own rest axes, rotations Euler
// degrees (the engine's order); a key leaves out what does not move. Times rise strictly and lie
// within the length (default: the last key's time, which must be above 0). "linear" goes
// straight from key to key; "smooth" (the default) eases out of and into every key.
// "wrap" is "once" (ends and returns to rest), "loop" or "clamp" (holds the last key).
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/Json.h"

namespace engine {

enum class MotionWrap { Once, Loop, Clamp };
enum class MotionInterpolation { Linear, Smooth };

struct MotionKey {
  float time = 0;
  glm::vec3 position{0};
  glm::vec3 rotation{0};  // Euler degrees
};

/// An offset from the rest pose: position in the rest pose's axes, rotation after the rest's.
struct MotionOffset {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
};

/// Position lerp and rotation slerp; t = 0 gives a, t = 1 gives b.
MotionOffset mix(const MotionOffset& a, const MotionOffset& b, float t);

struct MotionClip {
  std::string name;
  float length = 0;
  MotionInterpolation interpolation = MotionInterpolation::Smooth;
  MotionWrap wrap = MotionWrap::Once;
  std::vector<MotionKey> keys;  // at least one, times rising

  /// The offset at a time in seconds, clamped to 0..length (wrapping is the player's business).
  MotionOffset sample(float time) const;
};

/// Builds a clip from its JSON; fileName is the default play name. On failure error reads
/// "label: /json/pointer: message".
bool parseMotionClip(const Json& doc, const std::string& label, const std::string& fileName,
                     MotionClip& out, std::string& error);
bool loadMotionClip(const std::filesystem::path& file, const std::string& label, MotionClip& out,
                    std::string& error);

}  // namespace engine
