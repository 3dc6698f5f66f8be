#pragma once
// The player's money, "Dollars". Every change of it goes through here, so no sum wraps past the
// int range and a stored balance that cannot be read is never replaced by a sum made from zero.
namespace engine {
class KeyValueStore;
}

/// Adds amount to "Dollars" (a negative amount spends), stopping at the ends of the int range.
/// False, with a log line and nothing written, when the stored balance is no number this game
/// can read.
bool addDollars(engine::KeyValueStore& store, long long amount);
