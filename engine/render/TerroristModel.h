#pragma once
// What the insurgent figure is made of, on the soldier's skeleton: a loose tunic over baggy
// trousers, a headscarf with a face wrap (no helmet), a chest rig of magazine pouches, low
// boots and an AK with a wooden stock and a curved magazine. Dark, earthy colours, so at 30 m
// he reads as a dark, helmetless, long-shirted shape against the soldiers' olive and helmet.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/SoldierModel.h"

namespace engine {

/// The clothes' colours; what a ragdoll takes over from the living body.
enum class TerroristSkin { Black, Desert, Earth, Grey };

const std::vector<SoldierPart>& terroristParts();
SoldierAppearance terroristAppearance(TerroristSkin skin);

/// The AK's barrel end and the launcher's warhead tip, in the rifle bone's frame.
inline constexpr glm::vec3 kTerroristMuzzle{0.0f, 0.045f, 0.74f};
inline constexpr glm::vec3 kLauncherMuzzle{0.0f, 0.1f, 0.88f};

}  // namespace engine
