/*
 * Moves the voices of a source along the audio clock and keeps settings in range. advanceSource
 * takes one step from now to now + dt: it promotes a due queued voice to main, then advances main
 * and the one-shots, dropping those that have ended.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioCore.h"
#include "engine/core/Log.h"

namespace engine::audio_detail {
namespace {

// Returns whether the voice still plays after the step.
bool advanceVoice(Voice& voice, double now, double end, float pitch, bool loop) {
  if (voice.startDsp >= end) return true;
  const double length = voice.clip ? voice.clip->lengthSeconds() : 0.0;
  if (length <= 0.0) return false;
  // A voice starting mid-step counts only its own part: now 10, end 10.02, start 10.015 and pitch
  // 2 add 0.01 s.
  voice.time += (end - std::max(voice.startDsp, now)) * pitch;
  if (voice.time < length) return true;
  if (!loop) return false;
  voice.time = std::fmod(voice.time, length);
  return true;
}

void delayStart(std::optional<Voice>& voice, double now, double dt) {
  if (voice && voice->startDsp > now) voice->startDsp += dt;
}

}  // namespace

float checkedValue(std::string_view what, float value, float lo, float hi, float current) {
  // Tested first because std::clamp would pass NaN through.
  if (!std::isfinite(value)) {
    logWarning("audio: " + std::string(what) + " must be a finite number; it stays at " +
               std::to_string(current));
    return current;
  }
  return std::clamp(value, lo, hi);
}

void advanceSource(SourceState& source, double now, double dt, bool paused) {
  // Moving pending starts by dt keeps their remaining wait unchanged during a pause.
  if (paused) {
    delayStart(source.main, now, dt);
    delayStart(source.queued, now, dt);
    for (Voice& shot : source.shots)
      if (shot.startDsp > now) shot.startDsp += dt;
    return;
  }
  const double end = now + dt;
  if (source.queued && source.queued->startDsp < end) {
    source.main = std::move(source.queued);
    // A moved-from optional still holds a value, so it must be emptied.
    source.queued.reset();
  }
  if (source.main && !advanceVoice(*source.main, now, end, source.pitch, source.loop))
    source.main.reset();
  std::erase_if(source.shots, [&](Voice& shot) {
    return !advanceVoice(shot, now, end, source.pitch, false);
  });
}

}  // namespace engine::audio_detail
