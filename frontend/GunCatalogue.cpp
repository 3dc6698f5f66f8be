/*
 * Converts between shop entries, gun indices and ownership keys; entry 1 of the second list is gun
 * 8.
 */
#include "frontend/GunCatalogue.h"

std::optional<int> gunOfEntry(bool isSniperList, int entry) {
  if (isSniperList) {
    if (entry >= 0 && entry < kFirstSniperGun) return entry;
    return std::nullopt;
  }
  if (entry == 0 || entry == 1) return kFirstSniperGun + entry;
  return std::nullopt;
}

std::string gunBoughtKey(int gun) { return "Gun" + std::to_string(gun) + "Bought"; }
