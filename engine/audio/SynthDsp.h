#pragma once
// Private to the synthesizer: the small signal blocks recipes are made of.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine::synth {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Recursive filters ringing out into silence reach denormal floats, which run many times slower
/// on most CPUs; adding and taking away a tiny constant rounds them to zero without a branch.
inline float flushDenormal(float x) {
  constexpr float kTiny = 1e-18f;
  x += kTiny;
  return x - kTiny;
}

/// splitmix64: tiny, fast and the same on every platform, so a seed always gives the same sound.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in -1…1.
  float bipolar() { return static_cast<float>(next() >> 40) * (2.0f / 16777216.0f) - 1.0f; }

 private:
  std::uint64_t state_;
};

inline constexpr float kSynthRate = 44100.0f;

/// White, pink (Paul Kellet's filter) or brown (leaky integrated) noise at about unit level.
class Noise {
 public:
  Noise(Waveform colour, std::uint64_t seed) : colour_(colour), rng_(seed) {}
  float next() {
    const float white = rng_.bipolar();
    if (colour_ == Waveform::PinkNoise) {
      b_[0] = 0.99886f * b_[0] + white * 0.0555179f;
      b_[1] = 0.99332f * b_[1] + white * 0.0750759f;
      b_[2] = 0.96900f * b_[2] + white * 0.1538520f;
      b_[3] = 0.86650f * b_[3] + white * 0.3104856f;
      b_[4] = 0.55000f * b_[4] + white * 0.5329522f;
      b_[5] = -0.7616f * b_[5] - white * 0.0168980f;
      const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362f;
      b_[6] = white * 0.115926f;
      return pink * 0.2f;
    }
    if (colour_ == Waveform::BrownNoise) {
      brown_ = (brown_ + 0.02f * white) / 1.02f;
      return brown_ * 3.5f;
    }
    return white;
  }

 private:
  Waveform colour_;
  Rng rng_;
  float b_[7] = {};
  float brown_ = 0.0f;
};

/// The correction that takes the click out of a hard edge at phase 0 (polyBLEP).
inline float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

/// Band-limited oscillator (polyBLEP on the square and saw edges). `phase` is 0…1.
inline float oscillator(Waveform wave, float phase, float phaseStep, float duty) {
  switch (wave) {
    case Waveform::Square: {
      float shifted = phase + 1.0f - duty;
      shifted -= std::floor(shifted);
      return (phase < duty ? 1.0f : -1.0f) + polyBlep(phase, phaseStep) - polyBlep(shifted, phaseStep);
    }
    case Waveform::Saw:
      return 2.0f * phase - 1.0f - polyBlep(phase, phaseStep);
    case Waveform::Triangle:
      return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    default:
      return std::sin(kTwoPi * phase);
  }
}

/// An envelope stepped one sample at a time over a layer of `length` seconds. Everything is
/// counted in frames and the exponential fall kept as a running product, since a division or
/// an exp() per sample would dominate the render.
class Envelope {
 public:
  Envelope(const EnvelopeSettings& settings, float length);
  float next() {
    const long k = frame_++;
    float level;
    if (k < attackEnd_) {
      level = static_cast<float>(k) * attackStep_;
    } else if (settings_.shape == EnvelopeShape::Adsr) {
      level = k < releaseStart_ ? adsrBody(k) : releaseLevel_ * std::fmax(1.0f - static_cast<float>(k - releaseStart_) * releaseStep_, 0.0f);
    } else if (k < holdEnd_) {
      level = 1.0f;
    } else {
      level = fall_;
      fall_ *= fallFactor_;
      done_ = fall_ < 1e-4f;  // -80 dB
    }
    if (k >= fadeStart_) level *= std::fmax(static_cast<float>(lengthFrames_ - k), 0.0f) * fadeStep_;
    return level;
  }
  /// The layer has faded below hearing and will stay there.
  bool finished() const { return done_; }

 private:
  // Attack, hold, then a straight fall to the sustain level.
  float adsrBody(long k) const {
    if (k < attackEnd_) return static_cast<float>(k) * attackStep_;
    const long falling = k - holdEnd_;
    if (falling < 0) return 1.0f;
    return falling < decayFrames_ ? 1.0f - (1.0f - settings_.sustain) * static_cast<float>(falling) * decayStep_
                                  : settings_.sustain;
  }
  EnvelopeSettings settings_;
  long frame_ = 0;
  long attackEnd_, holdEnd_, decayFrames_, releaseStart_, fadeStart_, lengthFrames_;
  float attackStep_, decayStep_, releaseStep_, fadeStep_, releaseLevel_;
  float fall_ = 1.0f;
  float fallFactor_;
  bool done_ = false;
};

/// Frequency `t` seconds into an exponential sweep from `from` to `to` that lasts `sweepTime`.
inline float sweepAt(float from, float to, float t, float sweepTime) {
  const float u = sweepTime > 0.0f ? std::fmin(t / sweepTime, 1.0f) : 1.0f;
  return from * std::pow(to / from, u);
}

/// A recipe filter (RBJ biquads, or one-pole for the gentle kinds) whose cutoff sweeps.
class Filter {
 public:
  Filter(const FilterSettings& settings, float defaultSweep);
  /// Filters the sample at `frame` frames into the layer (or sound).
  float process(float x, std::size_t frame) {
    if (sweeping_ && --countdown_ <= 0) retune(frame);
    const float y = b0_ * x + z1_;
    z1_ = flushDenormal(b1_ * x - a1_ * y + z2_);
    z2_ = flushDenormal(b2_ * x - a2_ * y);
    return y;
  }

 private:
  void retune(std::size_t frame);
  void tune(float freq);
  FilterSettings settings_;
  float sweep_;
  bool sweeping_;
  int countdown_ = 0;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

/// Saturation that keeps a full-scale input at full scale.
inline float drive(float x, float amount) {
  if (amount <= 0.0f) return x;
  const float k = 1.0f + amount;
  return std::tanh(k * x) / std::tanh(k);
}

/// Mono feedback delay with damping in the loop (echoes from walls, slap-back).
class Delay {
 public:
  Delay(const EffectSettings& settings, int spread);
  float process(float x);

 private:
  std::vector<float> line_;
  std::size_t at_ = 0;
  float feedback_, damp_, mix_, low_ = 0.0f;
};

/// A small Schroeder/Freeverb-style room: four damped combs fed with the mid of the frame, then
/// two all-passes per channel whose lengths differ so the channels decorrelate. Works on a
/// whole frame in place.
class Reverb {
 public:
  Reverb(const EffectSettings& settings, int channels);
  void process(float* frame);

 private:
  struct Line {
    std::vector<float> samples;
    std::size_t at = 0;
    float low = 0.0f;
    float& current() { return samples[at]; }
    void advance() {
      if (++at == samples.size()) at = 0;
    }
  };
  Line combs_[4];
  std::vector<Line> passes_;  // two per channel
  int channels_;
  float feedback_, damp_, mix_;
};

}  // namespace engine::synth
