/*
 * Turns the player's controls into a flat list of floats and back, and turns the difference
 * between two such lists into text and back. Two tables of member pointers fix which index means
 * which control, and all the functions depend on that numbering. Recording goes through read and
 * then changes, with `last` carried from frame to frame; play-back goes through applyChanges and
 * then write, with `values` carried the same way.
 */
#include "player/ControlRecord.h"

#include <charconv>
#include <cstring>
#include <cmath>

#include "player/InputControl.h"

namespace controlrecord {
namespace {

// The order is part of the replay format: new fields go at the end.
constexpr bool InputControl::*kFlags[] = {
    &InputControl::fireHold,         &InputControl::reloadPress,      &InputControl::zoomHold,
    &InputControl::crouchHold,       &InputControl::jumpPress,        &InputControl::sprintHold,
    &InputControl::grenadeHold,      &InputControl::selectGrenPress,  &InputControl::usePress,
    &InputControl::useHold,          &InputControl::selectNextPress,  &InputControl::firePress,
    &InputControl::fireModePress,    &InputControl::meleePress,       &InputControl::flashlightPress,
    &InputControl::jumpHold,         &InputControl::proneHold,        &InputControl::leanLeftHold,
    &InputControl::leanRightHold,    &InputControl::selectPrevPress,  &InputControl::selectWeap1Press,
    &InputControl::selectWeap2Press, &InputControl::selectWeap3Press, &InputControl::selectWeap4Press,
    &InputControl::selectWeap5Press, &InputControl::selectWeap6Press, &InputControl::selectWeap7Press,
    &InputControl::selectWeap8Press, &InputControl::selectWeap9Press, &InputControl::holsterPress,
    &InputControl::dropPress,        &InputControl::bulletTimePress,  &InputControl::helpPress,
    &InputControl::menuPress,        &InputControl::pausePress,       &InputControl::toggleCameraHold,
    &InputControl::AutoShoot,        &InputControl::CanShoot,         &InputControl::keyboardControls,
};
// Axes are numbered after the 39 flags, so mouseWheel is 39, moveX 40 and deadzone 44. A flag
// added to kFlags moves each of these up by one.
constexpr float InputControl::*kAxes[] = {
    &InputControl::mouseWheel, &InputControl::moveX, &InputControl::moveY,
    &InputControl::lookX,      &InputControl::lookY, &InputControl::deadzone,
};
constexpr std::size_t kFlagCount = std::size(kFlags);

}  // namespace

std::size_t size() { return kFlagCount + std::size(kAxes); }

std::vector<float> read(const InputControl& in) {
  std::vector<float> out;
  out.reserve(size());
  for (auto flag : kFlags) out.push_back(in.*flag ? 1.f : 0.f);
  for (auto axis : kAxes) out.push_back(in.*axis);
  return out;
}

void write(const std::vector<float>& values, InputControl& in) {
  // A list of another length leaves the controls untouched.
  if (values.size() != size()) return;
  for (std::size_t i = 0; i < kFlagCount; ++i) in.*kFlags[i] = values[i] != 0;
  for (std::size_t i = 0; i < std::size(kAxes); ++i) in.*kAxes[i] = values[kFlagCount + i];
}

std::string changes(const std::vector<float>& now, std::vector<float>& last) {
  std::string out;
  // An empty `last`, as on a first frame, counts as all zeros, so the first line names just the
  // values that are not zero.
  if (last.size() != now.size()) last.assign(now.size(), 0.f);
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Compared bit for bit: the play-back must write exactly what was read.
    if (std::memcmp(&now[i], &last[i], sizeof(float)) == 0) continue;
    if (!out.empty()) out.push_back(',');
    char buf[32];
    // This form of to_chars gives the shortest text that from_chars reads back to the same float,
    // so 0.25 is written as "0.25" and nothing is lost to rounding.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, now[i]);
    out += std::to_string(i) + "=" + std::string(buf, ec == std::errc() ? end : buf);
  }
  last = now;
  return out;
}

bool applyChanges(std::string_view text, std::vector<float>& values) {
  // Lines hold only differences, so they build on the previous values; a list of the wrong length
  // starts again from zeros.
  if (values.size() != size()) values.assign(size(), 0.f);
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t eq = item.find('=');
    // Items are applied as they are read: when a later one fails, the earlier ones are already in
    // `values`. An empty line changes nothing and returns true.
    if (eq == std::string_view::npos) return false;
    std::size_t index = 0;
    float value = 0;
    auto [ie, iec] = std::from_chars(item.data(), item.data() + eq, index);
    auto [ve, vec] = std::from_chars(item.data() + eq + 1, item.data() + item.size(), value);
    // Both numbers must fill their side of the '=' completely, so "3x=1" fails. from_chars also
    // accepts "inf" and "nan", which is why the value is tested for being finite.
    if (iec != std::errc() || ie != item.data() + eq || vec != std::errc() || ve != item.data() + item.size() ||
        index >= values.size() || !std::isfinite(value))
      return false;
    values[index] = value;
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
  return true;
}

}  // namespace controlrecord
