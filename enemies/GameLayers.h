#pragma once
// The physics layers whose meaning the game's code relies on, and the masks built from them.
#include <cstdint>
#include <initializer_list>

namespace layers {

inline constexpr int kProps = 0;          // breakables, explosives, mines
inline constexpr int kBreakableProps = 1; // breakable props for weapon hits
inline constexpr int kIgnoreRaycast = 2;  // skipped by default-mask queries (NPC movement capsules)
inline constexpr int kPlayer = 11;
inline constexpr int kCharacters = 13;    // NPC and enemy body parts
inline constexpr int kPlayerLean = 20;    // the player's lean-out-of-cover collider

constexpr std::uint32_t mask(std::initializer_list<int> list) {
  std::uint32_t m = 0;
  for (int l : list) m |= 1u << l;
  return m;
}

}  // namespace layers
