#pragma once
// The player's control record as a replay keeps it: every flag and axis in a fixed order, and a
// frame's changes as one short line ("3=1,40=-0.25"). A replay of a run that the built-in player
// drove holds these, taken where the built-in player decided, and plays them back at that very
// place so every part that reads the record reads what it read in the recorded run.
#include <string>
#include <string_view>
#include <vector>

class InputControl;

namespace controlrecord {

/// The record's values in the fixed order (flags as 0 or 1).
std::vector<float> read(const InputControl& in);
void write(const std::vector<float>& values, InputControl& in);

/// The entries of `now` that differ from `last` ("index=value" joined by ','); `last` becomes `now`.
std::string changes(const std::vector<float>& now, std::vector<float>& last);
/// Applies such a line to `values`; false when it is not one (an index out of range included).
bool applyChanges(std::string_view text, std::vector<float>& values);

/// How many values the record has.
std::size_t size();

}  // namespace controlrecord
