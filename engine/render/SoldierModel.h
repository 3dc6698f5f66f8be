#pragma once
// What the soldier figure is made of: primitive parts on the skeleton's bones, and the colour
// schemes that tell enemies, the friendly soldier and hostages apart at a glance.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/SoldierPose.h"

namespace engine {

enum class PartShape { Box, Sphere, Cylinder, Capsule };

/// Which colour of the scheme a part wears.
enum class SoldierColor { Uniform, Trousers, Gear, Helmet, Skin, Hair, Boots, Armband, Gun, Scarf, Wood, Count };
inline constexpr int kSoldierColorCount = static_cast<int>(SoldierColor::Count);

/// Parts only some figures carry.
enum class PartSet { Always, Helmet, Bareheaded, Gear, Rifle, Launcher };

struct SoldierPart {
  SoldierBone bone;
  PartShape shape;
  glm::vec3 center;       // in the bone's frame
  glm::vec3 size;         // full extents (spheres and cylinders: diameters and height)
  glm::vec3 tiltDegrees;  // x pitch, y yaw, z roll of the part on its bone
  SoldierColor color;
  PartSet set = PartSet::Always;
};

/// Who wears what on the shared skeleton: the soldiers' uniform and helmet, or the insurgents'
/// tunic, headscarf and AK (TerroristModel.h).
enum class Outfit { Soldier, Insurgent };

/// The parts of the soldier's figure, in drawing order.
const std::vector<SoldierPart>& soldierParts();
/// The parts an outfit draws.
const std::vector<SoldierPart>& outfitParts(Outfit outfit);

/// Model matrix of a part for bones in any space: the unit primitive (1 m box, 1 m sphere,
/// cylinder and capsule) scaled and placed on its bone.
glm::mat4 soldierPartMatrix(const SoldierPart& part, const SoldierBones& bones);

struct SoldierAppearance {
  std::array<glm::vec4, kSoldierColorCount> colors{};
  Outfit outfit = Outfit::Soldier;
  bool helmet = true;
  bool gear = true;   // vest and backpack
  bool rifle = true;     // a weapon in hand at all
  bool launcher = false;  // a rocket launcher in place of the rifle
  /// Light at the figure's outline and, further off, over it (rgb, strength): the side's
  /// colour, so a soldier a few pixels tall still reads as friend or foe. None for hostages.
  glm::vec4 rim{0.0f};

  const glm::vec4& color(SoldierColor c) const { return colors[static_cast<int>(c)]; }
  bool shows(PartSet set) const;

  /// Olive and khaki with a red armband.
  static SoldierAppearance enemy();
  /// Blue-grey with a light-blue armband.
  static SoldierAppearance friendly();
  /// White shirt, dark trousers, no helmet, gear or rifle.
  static SoldierAppearance hostage();
};

}  // namespace engine
