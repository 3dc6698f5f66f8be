// The soldier figure's parts and colour schemes. Chunky proportions (big helmet, vest, boots)
// keep the silhouette readable at 30 m on a phone.
#include "engine/render/SoldierModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/TerroristModel.h"

namespace engine {

// Describes a blocky figure as a table of primitives hung on skeleton bones, and decides how each
// is placed, coloured and shown. A figure's outfit selects the table through outfitParts, its
// SoldierAppearance filters the entries with shows and supplies their colours, and
// soldierPartMatrix turns an entry plus the current bones into a model matrix. The tables hold no
// per-figure state, so one copy serves every soldier.
const std::vector<SoldierPart>& soldierParts() {
  using B = SoldierBone;
  using S = PartShape;
  using C = SoldierColor;
  using namespace soldier;
  // Built once on first call. Entries that leave out the last field keep PartSet::Always. Limb
  // bones have their origin at the upper joint and run down -Y, so a limb box is centred at minus
  // half its length; the extra 0.04 on upper arms and thighs pushes 2 cm past each end to cover
  // the joints. Cylinders stand along Y, so the barrel is pitched 90° to lie along Z: centred at
  // 0.52 with length 0.38 it starts at 0.33, just inside the receiver's end at 0.34.
  static const std::vector<SoldierPart> parts = {
      {B::Hips, S::Box, {0, 0, 0}, {0.34f, 0.22f, 0.23f}, {}, C::Trousers},
      {B::Hips, S::Box, {0, 0.09f, 0.0f}, {0.37f, 0.06f, 0.26f}, {}, C::Gear, PartSet::Gear},  // belt
      {B::Spine, S::Box, {0, 0.26f, 0}, {0.42f, 0.52f, 0.24f}, {}, C::Uniform},
      {B::Spine, S::Box, {0, 0.27f, 0.01f}, {0.46f, 0.34f, 0.3f}, {}, C::Gear, PartSet::Gear},  // vest
      {B::Spine, S::Box, {0, 0.3f, -0.2f}, {0.32f, 0.36f, 0.15f}, {}, C::Gear, PartSet::Gear},  // pack
      {B::Spine, S::Box, {-0.13f, 0.12f, 0.17f}, {0.1f, 0.12f, 0.06f}, {}, C::Gear, PartSet::Gear},  // pouch
      {B::Spine, S::Box, {0.13f, 0.12f, 0.17f}, {0.1f, 0.12f, 0.06f}, {}, C::Gear, PartSet::Gear},
      {B::Head, S::Box, {0, 0.03f, 0}, {0.11f, 0.08f, 0.11f}, {}, C::Skin},  // neck
      {B::Head, S::Box, {0, 0.14f, 0.01f}, {0.19f, 0.22f, 0.21f}, {}, C::Skin},
      {B::Head, S::Sphere, {0, 0.2f, -0.005f}, {0.3f, 0.25f, 0.32f}, {}, C::Helmet, PartSet::Helmet},
      {B::Head, S::Cylinder, {0, 0.17f, -0.005f}, {0.33f, 0.035f, 0.35f}, {}, C::Helmet, PartSet::Helmet},
      {B::Head, S::Box, {0, 0.24f, -0.01f}, {0.2f, 0.06f, 0.22f}, {}, C::Hair, PartSet::Bareheaded},
      {B::UpperArmL, S::Box, {0, -kUpperArm * 0.5f, 0}, {0.11f, kUpperArm + 0.04f, 0.12f}, {}, C::Uniform},
      {B::UpperArmL, S::Box, {0, -0.07f, 0}, {0.125f, 0.06f, 0.135f}, {}, C::Armband},
      {B::ForearmL, S::Box, {0, -kForearm * 0.5f, 0}, {0.1f, kForearm, 0.1f}, {}, C::Uniform},
      {B::ForearmL, S::Box, {0, -kForearm - 0.04f, 0.01f}, {0.075f, 0.09f, 0.09f}, {}, C::Skin},
      {B::UpperArmR, S::Box, {0, -kUpperArm * 0.5f, 0}, {0.11f, kUpperArm + 0.04f, 0.12f}, {}, C::Uniform},
      {B::UpperArmR, S::Box, {0, -0.07f, 0}, {0.125f, 0.06f, 0.135f}, {}, C::Armband},
      {B::ForearmR, S::Box, {0, -kForearm * 0.5f, 0}, {0.1f, kForearm, 0.1f}, {}, C::Uniform},
      {B::ForearmR, S::Box, {0, -kForearm - 0.04f, 0.01f}, {0.075f, 0.09f, 0.09f}, {}, C::Skin},
      {B::ThighL, S::Box, {0, -kThigh * 0.5f, 0}, {0.16f, kThigh + 0.04f, 0.17f}, {}, C::Trousers},
      {B::ShinL, S::Box, {0, -kShin * 0.5f, 0}, {0.13f, kShin, 0.14f}, {}, C::Trousers},
      {B::ShinL, S::Box, {0, -kShin - 0.03f, 0.05f}, {0.14f, 0.11f, 0.27f}, {}, C::Boots},
      {B::ThighR, S::Box, {0, -kThigh * 0.5f, 0}, {0.16f, kThigh + 0.04f, 0.17f}, {}, C::Trousers},
      {B::ShinR, S::Box, {0, -kShin * 0.5f, 0}, {0.13f, kShin, 0.14f}, {}, C::Trousers},
      {B::ShinR, S::Box, {0, -kShin - 0.03f, 0.05f}, {0.14f, 0.11f, 0.27f}, {}, C::Boots},
      // The rifle: receiver, barrel, stock, magazine, grip.
      {B::Rifle, S::Box, {0, 0.03f, 0.12f}, {0.06f, 0.1f, 0.44f}, {}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Cylinder, {0, 0.05f, 0.52f}, {0.035f, 0.38f, 0.035f}, {90, 0, 0}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, 0.01f, -0.17f}, {0.05f, 0.11f, 0.24f}, {-6, 0, 0}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, -0.08f, 0.18f}, {0.045f, 0.15f, 0.07f}, {-12, 0, 0}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, -0.05f, 0.0f}, {0.04f, 0.09f, 0.05f}, {-15, 0, 0}, C::Gun, PartSet::Rifle},
  };
  return parts;
}

const std::vector<SoldierPart>& outfitParts(Outfit outfit) {
  return outfit == Outfit::Insurgent ? terroristParts() : soldierParts();
}

glm::mat4 soldierPartMatrix(const SoldierPart& part, const SoldierBones& bones) {
  // Read right to left: scale, tilt, move, then the bone. Scaling has to come first so that size
  // follows the part's own axes; after the tilt it would skew the box. The result is in whatever
  // space the bones are in.
  return bone(bones, part.bone) * glm::translate(glm::mat4(1.0f), part.center) *
         glm::mat4_cast(eulerDegrees(part.tiltDegrees)) * glm::scale(glm::mat4(1.0f), part.size);
}

bool SoldierAppearance::shows(PartSet set) const {
  switch (set) {
    case PartSet::Always: return true;
    case PartSet::Helmet: return helmet;
    case PartSet::Bareheaded: return !helmet;
    case PartSet::Gear: return gear;
    // rifle gates both weapons, so launcher has no effect while rifle is false.
    case PartSet::Rifle: return rifle && !launcher;
    case PartSet::Launcher: return rifle && launcher;
  }
  // Reached only by a value outside the enum, which is then shown.
  return true;
}

namespace {

// Fills every SoldierColor slot, so a new enumerator needs a line here or its colour stays zero.
// Skin, hair, boots, gun and wood are common to all schemes, and the scarf borrows the helmet
// colour. The outfit keeps its Soldier default, so a caller wanting another sets it afterwards.
SoldierAppearance scheme(std::uint32_t uniform, std::uint32_t trousers, std::uint32_t gear,
                         std::uint32_t helmet, std::uint32_t armband) {
  SoldierAppearance a;
  auto set = [&](SoldierColor c, std::uint32_t hex) { a.colors[static_cast<int>(c)] = hexColor(hex); };
  set(SoldierColor::Uniform, uniform);
  set(SoldierColor::Trousers, trousers);
  set(SoldierColor::Gear, gear);
  set(SoldierColor::Helmet, helmet);
  set(SoldierColor::Skin, 0xc99b7a);
  set(SoldierColor::Hair, 0x3b2a20);
  set(SoldierColor::Boots, 0x2f2a25);
  set(SoldierColor::Armband, armband);
  set(SoldierColor::Gun, 0x2b2c2e);
  set(SoldierColor::Scarf, helmet);
  set(SoldierColor::Wood, 0x6b4a32);
  return a;
}

}  // namespace

SoldierAppearance SoldierAppearance::enemy() {
  SoldierAppearance a = scheme(0x737a48, 0x9a8a5c, 0x4d5232, 0x5f6840, 0xe0281e);
  // The fourth component is the rim's strength, slightly higher here than the 0.8 of the friendly
  // side.
  a.rim = glm::vec4(hexRgb(0xff5a3c), 0.9f);
  return a;
}

SoldierAppearance SoldierAppearance::friendly() {
  SoldierAppearance a = scheme(0x5f6e80, 0x4f5b68, 0x3d4752, 0x52606f, 0x8ad8ff);
  a.rim = glm::vec4(hexRgb(0x9fdcff), 0.8f);
  return a;
}

SoldierAppearance SoldierAppearance::hostage() {
  // The armband repeats the shirt colour because its parts are always drawn; this way they blend
  // into the sleeves.
  SoldierAppearance a = scheme(0xe9e6df, 0x454a5a, 0x454a5a, 0x454a5a, 0xe9e6df);
  // Clearing helmet also brings in the hair, which belongs to PartSet::Bareheaded.
  a.helmet = false;
  a.gear = false;
  a.rifle = false;
  return a;
}

}  // namespace engine
