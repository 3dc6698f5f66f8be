#pragma once
// Input checks shared by the navigation code: every refusal writes one log line naming the
// caller and the value, so bad data is found from the log alone.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine::nav {

bool isFinite(const glm::vec3& v);
std::string toText(const glm::vec3& v);
std::string toText(float v);

/// True when v is finite; otherwise logs "<where>: <what> <v> is not a finite point".
bool checkPoint(std::string_view where, std::string_view what, const glm::vec3& v);
/// True when v is finite and in [lo, hi]; otherwise logs the range it missed.
bool checkRange(std::string_view where, std::string_view what, float v, float lo, float hi);

}  // namespace engine::nav
