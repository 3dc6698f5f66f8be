#pragma once
// The shop's two gun lists. The list with isSniper true sells guns 0-6 (entry k is gun k); the
// list with isSniper false sells guns 7 and 8 (entries 0 and 1). Gun g is the gameplay's
// weapon g + 1 and is owned when "Gun" + g + "Bought" is 1.
#include <optional>
#include <string>

inline constexpr int kFirstSniperGun = 7;
inline constexpr int kLastGun = 8;

/// The gun index of an entry of a list; none for entries the list does not sell.
std::optional<int> gunOfEntry(bool isSniperList, int entry);
/// "Gun7Bought".
std::string gunBoughtKey(int gun);
