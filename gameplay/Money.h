#pragma once
// The player's money, "Dollars". Every change of it goes through here, so no sum wraps past the
// int range and a stored balance that cannot be read is never replaced by a sum made from zero.
namespace engine {
class KeyValueStore;
}

/// balance + amount held to the int range: a balance near the top stops at the top.
int addMoney(int balance, long long amount);

/// Adds amount to "Dollars" (a negative amount spends). False, with a log line and nothing
/// written, when the stored balance is no number this game can read.
bool addDollars(engine::KeyValueStore& store, long long amount);
