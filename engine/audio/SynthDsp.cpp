/*
 * Sets up and runs the envelope, filter, delay and reverb of the synthesiser. Constructors turn
 * seconds into frames and settings into coefficients, so the per-sample work stays small; Delay
 * and Reverb then carry their state from one process call to the next, so samples must arrive in
 * order.
 */
#include "engine/audio/SynthDsp.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine::synth {
namespace {

constexpr float kRate = kSynthRate;
constexpr float kEndFade = 0.003f;  // a layer cut mid-sound would click without it
constexpr int kRetuneEvery = 32;    // samples between cutoff updates of a sweeping filter

// Negative times become frame 0, as when a release is longer than its layer.
long framesOf(float seconds) { return std::lround(std::max(seconds, 0.0f) * kRate); }

}  // namespace

static_assert(kSynthRate == static_cast<float>(kAudioSampleRate));

// Members are initialised in the order the class declares them, so the frame counts must be
// declared before the steps and releaseLevel_ that use them. Without a release, its start lies one
// frame past the end.
Envelope::Envelope(const EnvelopeSettings& settings, float length)
    : settings_(settings),
      attackEnd_(framesOf(settings.attack)),
      holdEnd_(framesOf(settings.attack + settings.hold)),
      decayFrames_(std::max(framesOf(settings.decay), 1L)),
      releaseStart_(settings.release > 0.0f ? framesOf(length - settings.release) : framesOf(length) + 1),
      fadeStart_(framesOf(length - kEndFade)),
      lengthFrames_(framesOf(length)),
      attackStep_(attackEnd_ > 0 ? 1.0f / static_cast<float>(attackEnd_) : 1.0f),
      decayStep_(1.0f / static_cast<float>(decayFrames_)),
      releaseStep_(settings.release > 0.0f ? 1.0f / (settings.release * kRate) : 0.0f),
      fadeStep_(1.0f / std::max(static_cast<float>(lengthFrames_ - fadeStart_), 1.0f)),
      releaseLevel_(adsrBody(releaseStart_)),
      fallFactor_(std::exp(-1.0f / (settings.decay * kRate))) {}

Filter::Filter(const FilterSettings& settings, float defaultSweep)
    : settings_(settings),
      sweep_(settings.sweepTime > 0.0f ? settings.sweepTime : defaultSweep),
      sweeping_(settings.freqEnd != settings.freq) {
  tune(settings_.freq);
}

void Filter::retune(std::size_t frame) {
  countdown_ = kRetuneEvery;
  tune(sweepAt(settings_.freq, settings_.freqEnd, static_cast<float>(frame) / kRate, sweep_));
}

void Filter::tune(float freq) {
  // The upper limit keeps the cutoff below half the sample rate.
  const float f = std::clamp(freq, 10.0f, 0.45f * kRate);
  if (settings_.type == FilterType::OnePoleLowPass || settings_.type == FilterType::OnePoleHighPass) {
    const float a = 1.0f - std::exp(-kTwoPi * f / kRate);
    const bool low = settings_.type == FilterType::OnePoleLowPass;
    // The low-pass has gain 1 at 0 Hz, since a / (1 - (1 - a)) = 1; in the high-pass b0 and b1
    // cancel there.
    b0_ = low ? a : 1.0f - a;
    b1_ = low ? 0.0f : -(1.0f - a);
    b2_ = 0.0f;
    a1_ = -(1.0f - a);
    a2_ = 0.0f;
    return;
  }
  const float w = kTwoPi * f / kRate;
  const float cosw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * settings_.q);
  const float a0 = 1.0f + alpha;
  switch (settings_.type) {
    case FilterType::HighPass:
      b0_ = (1.0f + cosw) / 2.0f;
      b1_ = -(1.0f + cosw);
      b2_ = b0_;
      break;
    case FilterType::BandPass:
      b0_ = alpha;
      b1_ = 0.0f;
      b2_ = -alpha;
      break;
    default:
      b0_ = (1.0f - cosw) / 2.0f;
      b1_ = 1.0f - cosw;
      b2_ = b0_;
      break;
  }
  // Dividing by a0 scales the leading feedback coefficient to 1. b2_ was copied from b0_ before
  // this, so each is divided once.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

Delay::Delay(const EffectSettings& settings, int spread)
    : line_(static_cast<std::size_t>(std::max(1.0f, settings.time * kRate)) + static_cast<std::size_t>(spread)),
      feedback_(settings.feedback),
      damp_(settings.damp),
      mix_(settings.mix) {}

float Delay::process(float x) {
  // The oldest sample is read before its slot is overwritten. With damp 0, mix 0.3 and feedback
  // 0.3 the repeats come at 0.3, then 0.09.
  const float out = line_[at_];
  low_ = flushDenormal(out * (1.0f - damp_) + low_ * damp_);
  line_[at_] = x + low_ * feedback_;
  if (++at_ == line_.size()) at_ = 0;
  return x + mix_ * out;
}

Reverb::Reverb(const EffectSettings& settings, int channels)
    : channels_(channels), feedback_(0.7f + 0.27f * settings.room), damp_(settings.damp), mix_(settings.mix) {
  constexpr int kCombs[4] = {1116, 1188, 1277, 1356};
  constexpr int kPasses[2] = {556, 441};
  constexpr int kSpread = 23;
  // Room 0.5 gives 0.9, shortening the first comb from 1116 to 1004 frames.
  const float scale = 0.6f + 0.6f * settings.room;
  for (int i = 0; i < 4; ++i) combs_[i].samples.assign(static_cast<std::size_t>(kCombs[i] * scale), 0.0f);
  for (int c = 0; c < channels; ++c)
    for (int length : kPasses) passes_.push_back(Line{std::vector<float>(static_cast<std::size_t>(length + kSpread * c), 0.0f)});
}

void Reverb::process(float* frame) {
  float mid = 0.0f;
  for (int c = 0; c < channels_; ++c) mid += frame[c];
  // The combs share one mono input, taken before the frame is changed.
  const float in = mid * 0.25f / static_cast<float>(channels_);
  float wet = 0.0f;
  for (Line& comb : combs_) {
    const float out = comb.current();
    comb.low = flushDenormal(out * (1.0f - damp_) + comb.low * damp_);
    comb.current() = in + comb.low * feedback_;
    comb.advance();
    wet += out;
  }
  for (int c = 0; c < channels_; ++c) {
    float side = wet;
    for (int k = 0; k < 2; ++k) {
      // Two lines per channel, in the order the constructor pushed them; their differing lengths
      // make the channels' tails differ.
      Line& pass = passes_[static_cast<std::size_t>(2 * c + k)];
      const float buffered = pass.current();
      pass.current() = flushDenormal(side + buffered * 0.5f);
      pass.advance();
      side = buffered - side;
    }
    frame[c] += mix_ * side;
  }
}

}  // namespace engine::synth
