#pragma once
// The first start's choice of graphics quality: a few frames of a town-like scene drawn at the
// high level and timed, and the level those frame times afford.
#include <span>
#include <vector>

namespace engine {

class Renderer;
class Window;

/// Milliseconds a probe frame at the high level may take for each level to be chosen: at most
/// kHighProbeMs gives high, at most kMediumProbeMs medium, slower low. The probe scene is
/// lighter than a fight, so these leave the game room under a 60 Hz frame.
inline constexpr double kHighProbeMs = 7.0;
inline constexpr double kMediumProbeMs = 12.0;

/// The quality level (0 low, 1 medium, 2 high) for the measured frame times: their median, so
/// one slow frame (a shader built on first use) does not decide. Times that are not finite or
/// not positive are left out; with none left, low.
int qualityForProbeFrameTimes(std::span<const double> milliseconds);
/// The median of the usable times (as above), 0 when there are none.
double probeMedianMs(std::span<const double> milliseconds);

/// Draws `frames` probe frames at the high level into the window (finished each time, so the
/// time is the drawing's), returns their times in milliseconds, and restores the renderer's
/// quality.
std::vector<double> probeFrameTimes(Renderer& renderer, Window& window, int frames);

}  // namespace engine
