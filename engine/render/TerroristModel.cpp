// The insurgent's parts and colour schemes.
#include "engine/render/TerroristModel.h"

#include "engine/render/Color.h"

namespace engine {

// Each row gives the bone, the shape, the centre in the bone's frame, the full size, a tilt in
// degrees and a colour slot; weapon rows add the set that shows them. Limb rows are built from the
// skeleton's lengths, so they follow a change there, while torso, head and weapon rows are plain
// numbers to adjust by hand. The boots reach 0.08 below the shin's end, which is kAnkleHeight, so
// the soles meet y = 0 when the legs are straight: 1.0 - 0.06 - 0.44 - 0.42 - 0.08 = 0.
const std::vector<SoldierPart>& terroristParts() {
  using B = SoldierBone;
  using S = PartShape;
  using C = SoldierColor;
  using namespace soldier;
  // Built on the first call and kept for the whole run, so callers may hold the reference.
  // Neighbouring boxes overlap on purpose: an upper arm is 0.05 longer than its bone and passes
  // shoulder and elbow by 0.025, which covers the joint as it bends. On the head the wrap ends at
  // 0.13 and the scarf starts at 0.185, both slightly proud of the skin box, which leaves the
  // eyes' band between them. Cylinders stand along Y, so a barrel is turned 90 about X to lie
  // along +Z; its 0.32 length then runs from 0.42 to 0.74.
  static const std::vector<SoldierPart> parts = {
      {B::Hips, S::Box, {0, 0, 0}, {0.34f, 0.22f, 0.23f}, {}, C::Trousers},
      // The tunic: a loose body and a skirt to mid-thigh that flares over the trousers.
      {B::Hips, S::Box, {0, -0.12f, 0}, {0.44f, 0.3f, 0.31f}, {}, C::Uniform},
      {B::Hips, S::Box, {0, -0.27f, 0}, {0.48f, 0.06f, 0.34f}, {}, C::Uniform},
      {B::Spine, S::Box, {0, 0.25f, 0}, {0.45f, 0.56f, 0.27f}, {}, C::Uniform},
      // Chest rig: a panel of three magazine pouches on shoulder straps.
      {B::Spine, S::Box, {0, 0.2f, 0.145f}, {0.38f, 0.2f, 0.05f}, {}, C::Gear},
      {B::Spine, S::Box, {-0.11f, 0.21f, 0.185f}, {0.085f, 0.16f, 0.06f}, {}, C::Gear},
      {B::Spine, S::Box, {0, 0.21f, 0.185f}, {0.085f, 0.16f, 0.06f}, {}, C::Gear},
      {B::Spine, S::Box, {0.11f, 0.21f, 0.185f}, {0.085f, 0.16f, 0.06f}, {}, C::Gear},
      {B::Spine, S::Box, {-0.13f, 0.4f, 0}, {0.06f, 0.03f, 0.29f}, {}, C::Gear},
      {B::Spine, S::Box, {0.13f, 0.4f, 0}, {0.06f, 0.03f, 0.29f}, {}, C::Gear},
      // The scarf's tail down the back.
      {B::Spine, S::Box, {0.03f, 0.42f, -0.15f}, {0.14f, 0.2f, 0.03f}, {8, 0, -6}, C::Scarf},
      // Head: the wrap covers the lower face and neck, the scarf the crown and nape; only the
      // eyes' band shows skin.
      {B::Head, S::Box, {0, 0.14f, 0.01f}, {0.18f, 0.2f, 0.2f}, {}, C::Skin},
      {B::Head, S::Box, {0, 0.065f, 0.008f}, {0.2f, 0.13f, 0.22f}, {}, C::Scarf},
      {B::Head, S::Box, {0, 0.225f, 0.008f}, {0.205f, 0.08f, 0.222f}, {}, C::Scarf},
      {B::Head, S::Sphere, {0, 0.25f, -0.015f}, {0.23f, 0.13f, 0.25f}, {}, C::Scarf},
      {B::Head, S::Box, {0, 0.15f, -0.07f}, {0.21f, 0.2f, 0.1f}, {}, C::Scarf},
      {B::UpperArmL, S::Box, {0, -kUpperArm * 0.5f, 0}, {0.13f, kUpperArm + 0.05f, 0.13f}, {}, C::Uniform},
      {B::ForearmL, S::Box, {0, -kForearm * 0.3f, 0}, {0.115f, kForearm * 0.6f, 0.115f}, {}, C::Uniform},
      {B::ForearmL, S::Box, {0, -kForearm * 0.75f, 0}, {0.085f, kForearm * 0.5f, 0.085f}, {}, C::Skin},
      {B::ForearmL, S::Box, {0, -kForearm - 0.04f, 0.01f}, {0.075f, 0.09f, 0.09f}, {}, C::Skin},
      {B::UpperArmR, S::Box, {0, -kUpperArm * 0.5f, 0}, {0.13f, kUpperArm + 0.05f, 0.13f}, {}, C::Uniform},
      {B::ForearmR, S::Box, {0, -kForearm * 0.3f, 0}, {0.115f, kForearm * 0.6f, 0.115f}, {}, C::Uniform},
      {B::ForearmR, S::Box, {0, -kForearm * 0.75f, 0}, {0.085f, kForearm * 0.5f, 0.085f}, {}, C::Skin},
      {B::ForearmR, S::Box, {0, -kForearm - 0.04f, 0.01f}, {0.075f, 0.09f, 0.09f}, {}, C::Skin},
      {B::ThighL, S::Box, {0, -kThigh * 0.5f, 0}, {0.18f, kThigh + 0.04f, 0.19f}, {}, C::Trousers},
      {B::ShinL, S::Box, {0, -kShin * 0.5f, 0}, {0.15f, kShin, 0.15f}, {}, C::Trousers},
      {B::ShinL, S::Box, {0, -kShin - 0.04f, 0.05f}, {0.12f, 0.08f, 0.25f}, {}, C::Boots},
      {B::ThighR, S::Box, {0, -kThigh * 0.5f, 0}, {0.18f, kThigh + 0.04f, 0.19f}, {}, C::Trousers},
      {B::ShinR, S::Box, {0, -kShin * 0.5f, 0}, {0.15f, kShin, 0.15f}, {}, C::Trousers},
      {B::ShinR, S::Box, {0, -kShin - 0.04f, 0.05f}, {0.12f, 0.08f, 0.25f}, {}, C::Boots},
      // The AK: receiver, wooden handguard and stock, long barrel, curved magazine, grip.
      {B::Rifle, S::Box, {0, 0.03f, 0.1f}, {0.055f, 0.09f, 0.4f}, {}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, 0.02f, 0.39f}, {0.06f, 0.07f, 0.18f}, {}, C::Wood, PartSet::Rifle},
      {B::Rifle, S::Cylinder, {0, 0.045f, 0.58f}, {0.03f, 0.32f, 0.03f}, {90, 0, 0}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, 0.09f, 0.66f}, {0.015f, 0.05f, 0.02f}, {}, C::Gun, PartSet::Rifle},  // front sight
      {B::Rifle, S::Box, {0, -0.01f, -0.2f}, {0.05f, 0.1f, 0.26f}, {-10, 0, 0}, C::Wood, PartSet::Rifle},
      {B::Rifle, S::Box, {0, -0.07f, 0.17f}, {0.04f, 0.1f, 0.065f}, {-12, 0, 0}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, -0.15f, 0.2f}, {0.04f, 0.09f, 0.06f}, {-35, 0, 0}, C::Gun, PartSet::Rifle},
      {B::Rifle, S::Box, {0, -0.05f, -0.01f}, {0.04f, 0.09f, 0.05f}, {-15, 0, 0}, C::Wood, PartSet::Rifle},
      // The rocket launcher: a long tube over the grips, a wooden heat guard, the warhead out front.
      {B::Rifle, S::Cylinder, {0, 0.1f, 0.08f}, {0.085f, 1.0f, 0.085f}, {90, 0, 0}, C::Gun, PartSet::Launcher},
      {B::Rifle, S::Box, {0, 0.1f, 0.05f}, {0.105f, 0.105f, 0.3f}, {}, C::Wood, PartSet::Launcher},
      {B::Rifle, S::Sphere, {0, 0.1f, 0.68f}, {0.15f, 0.15f, 0.24f}, {}, C::Gear, PartSet::Launcher},
      {B::Rifle, S::Sphere, {0, 0.1f, 0.82f}, {0.06f, 0.06f, 0.12f}, {}, C::Gear, PartSet::Launcher},
      {B::Rifle, S::Box, {0, -0.03f, 0.0f}, {0.04f, 0.1f, 0.05f}, {-15, 0, 0}, C::Gun, PartSet::Launcher},
      {B::Rifle, S::Box, {0, -0.02f, 0.2f}, {0.04f, 0.09f, 0.05f}, {-10, 0, 0}, C::Gun, PartSet::Launcher},
  };
  return parts;
}

namespace {

// All four colours have the same type, so swapped arguments still compile; keep to the order
// tunic, trousers, rig, scarf. Skin, hair, boots, gun and wood are the same in every scheme.
SoldierAppearance outfit(std::uint32_t tunic, std::uint32_t trousers, std::uint32_t rig, std::uint32_t scarf) {
  SoldierAppearance a;
  // The renderer looks up the part list by this value, so it has to match the colours set below.
  a.outfit = Outfit::Insurgent;
  a.helmet = false;
  // Writes the slot a part's SoldierColor looks up. A colour slot added to the enum needs its own
  // line here, or it keeps the default from SoldierAppearance.
  auto set = [&](SoldierColor c, std::uint32_t hex) { a.colors[static_cast<int>(c)] = hexColor(hex); };
  set(SoldierColor::Uniform, tunic);
  set(SoldierColor::Trousers, trousers);
  set(SoldierColor::Gear, rig);
  set(SoldierColor::Helmet, scarf);
  set(SoldierColor::Scarf, scarf);
  set(SoldierColor::Skin, 0xb08462);
  set(SoldierColor::Hair, 0x2a211b);
  set(SoldierColor::Boots, 0x3a2c20);
  set(SoldierColor::Armband, tunic);
  set(SoldierColor::Gun, 0x2b2c2e);
  set(SoldierColor::Wood, 0x7a4826);
  return a;
}

}  // namespace

SoldierAppearance terroristAppearance(TerroristSkin skin) {
  // There is no default case, so compilers that check enum switches can warn when a new skin has
  // no scheme.
  switch (skin) {
    case TerroristSkin::Black: return outfit(0x2d2b29, 0x46413b, 0x6b5536, 0x24272b);
    case TerroristSkin::Desert: return outfit(0x9c8663, 0x4a4238, 0x3d3428, 0x2d2b29);
    case TerroristSkin::Earth: return outfit(0x6e4f36, 0x3b342c, 0x2f2b26, 0x2d2b29);
    case TerroristSkin::Grey: return outfit(0x66676a, 0x3a3b3d, 0x4d3f2c, 0x2d2b29);
  }
  // Reached only by a value outside the listed skins, such as a bad number cast to the enum. It
  // repeats the Black scheme, so change both together.
  return outfit(0x2d2b29, 0x46413b, 0x6b5536, 0x24272b);
}

}  // namespace engine
