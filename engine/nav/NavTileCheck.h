#pragma once
// The check every Detour tile passes before Detour sees it. Detour lays its sections out from the
// header's counts and follows the indices inside without a bound, so one edited count or index
// (a damaged or crafted cache) would have it read and write past the tile's bytes.
#include <cstdint>
#include <span>
#include <string>

namespace engine::nav {

/// Why Detour must not be handed these tile bytes, in one sentence; empty when they check out:
/// the magic and version are Detour's, the sections the header counts fill the bytes exactly,
/// and the polygons' vertices and neighbours, the detail meshes, the bounding-volume tree and
/// the off-mesh connections index only what the tile holds.
std::string describeTileProblem(std::span<const std::uint8_t> tile);

}  // namespace engine::nav
