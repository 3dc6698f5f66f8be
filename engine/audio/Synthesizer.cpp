/*
 * Renders a recipe to interleaved samples: layers and then tracks are added into one shared
 * Canvas, effects run over the sum in recipe order, and the result is scaled to the recipe's peak.
 * Instruments are recipes too, so renderTracks calls renderSound for them and places the finished,
 * already scaled buffers. The order matters, because effects rewrite the canvas in place and would
 * not touch anything added later, and the scaling has to measure the final levels. In a loop,
 * sound running past the end is folded onto the start, and effects are warmed up on the loop's
 * end.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthDsp.h"

namespace engine {
namespace {

constexpr double kRate = kAudioSampleRate;
constexpr double kPrimeSeconds = 3.0;  // how much of a loop's end warms an effect up

// Interleaved output with the loop flag: a loop's overhanging tails wrap round to its start.
struct Canvas {
  std::vector<float>& samples;
  std::size_t frames;
  int channels;
  bool wrap;

  // Adds a mono sample at a frame, panned -1…1 (stereo only).
  void add(std::size_t frame, float value, float left, float right) {
    if (frame >= frames) {
      if (!wrap) return;
      // In a loop of 100 frames, a sample meant for frame 230 lands on frame 30.
      frame %= frames;
    }
    if (channels == 1) {
      samples[frame] += value;
    } else {
      samples[2 * frame] += value * left;
      samples[2 * frame + 1] += value * right;
    }
  }
};

struct PanGains {
  float left, right;
};
// The centre leaves both sides at full gain, and panning only lowers the far side: 0.25 gives left
// 0.75 and right 1. Values outside -1…1 would turn one gain negative.
PanGains panLaw(float pan) { return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)}; }

std::size_t toFrames(double seconds) { return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kRate)); }

bool isNoise(Waveform wave) {
  return wave == Waveform::WhiteNoise || wave == Waveform::PinkNoise || wave == Waveform::BrownNoise;
}

// Each sample passes from the noise or oscillator through the filters, envelope, drive and gain,
// then onto the canvas.
void renderLayer(const LayerSettings& layer, double soundLength, std::uint64_t seed, Canvas& canvas) {
  const std::size_t first = toFrames(layer.start);
  if (first >= canvas.frames) return;
  const float length = layer.length > 0.0f ? layer.length : static_cast<float>(soundLength - layer.start);
  std::size_t count = toFrames(length);
  // The check on `first` above keeps this subtraction from wrapping below zero. The envelope still
  // gets the full length, so a layer cut off by the end of the sound keeps its shape.
  if (!canvas.wrap) count = std::min(count, canvas.frames - first);

  synth::Noise noise(layer.wave, seed);
  synth::Envelope envelope(layer.envelope, length);
  std::vector<synth::Filter> filters;
  for (const FilterSettings& settings : layer.filters) filters.emplace_back(settings, length);
  const PanGains pan = panLaw(layer.pan);

  // The pitch sweep runs as a running product (or sum) per sample.
  const float sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : length;
  // At least one frame, because the step below divides by this count.
  const std::size_t sweepFrames = std::max<std::size_t>(toFrames(sweepTime), 1);
  // The exponential step is the n-th root of the frequency ratio: 400 to 100 Hz in two frames
  // multiplies by 0.5 each time, giving 400, 200, 100. A pitched layer needs both ends above zero
  // for this.
  const double sweepStep = layer.linearSweep
                               ? (layer.freqEnd - layer.freq) / static_cast<double>(sweepFrames)
                               : std::pow(static_cast<double>(layer.freqEnd) / layer.freq, 1.0 / sweepFrames);
  double freq = layer.freq;
  float phase = 0.0f;
  const bool noisy = isNoise(layer.wave);
  const float vibratoStep = static_cast<float>(layer.vibratoRate / kRate);
  float vibratoPhase = 0.0f;

  // Only the non-ADSR envelope reports that it has finished; an ADSR layer runs for its whole
  // count.
  for (std::size_t k = 0; k < count && !envelope.finished(); ++k) {
    float s;
    if (noisy) {
      s = noise.next();
    } else {
      float f = static_cast<float>(freq);
      if (layer.vibratoDepth > 0.0f) {
        // The depth is in semitones: 1 swings the pitch by a factor of up to 2^(1/12), about 1.06,
        // either way.
        f *= std::exp2(layer.vibratoDepth / 12.0f * std::sin(synth::kTwoPi * vibratoPhase));
        vibratoPhase += vibratoStep;
        vibratoPhase -= std::floor(vibratoPhase);
      }
      // Half a cycle per sample is the highest frequency the sample rate can carry.
      const float step = std::min(f / static_cast<float>(kRate), 0.5f);
      s = synth::oscillator(layer.wave, phase, step, layer.duty);
      phase += step;
      phase -= std::floor(phase);
      if (k < sweepFrames) freq = layer.linearSweep ? freq + sweepStep : freq * sweepStep;
    }
    for (synth::Filter& filter : filters) s = filter.process(s, k);
    // Drive follows the envelope, so the saturation eases as the sound fades; gain comes last and
    // changes loudness without changing the distortion.
    s = synth::drive(s * envelope.next(), layer.drive) * layer.gain;
    canvas.add(first + k, s, pan.left, pan.right);
  }
}

// Adds a mono instrument at a frame, resampled by `rate` (pitch) with linear interpolation.
void placeHit(const std::vector<float>& hit, std::size_t frame, double rate, float gain,
              const PanGains& pan, Canvas& canvas) {
  if (hit.size() < 2) return;
  // Stopping here keeps hit[i + 1] inside the buffer: 5 samples at rate 2 give 2 outputs, read at
  // positions 0 and 2.
  auto count = static_cast<std::size_t>(static_cast<double>(hit.size() - 1) / rate);
  // The inner min gives a count of zero for a hit that starts past the end, where a plain unsigned
  // subtraction would wrap.
  if (!canvas.wrap) count = std::min(count, canvas.frames - std::min(frame, canvas.frames));
  for (std::size_t k = 0; k < count; ++k) {
    const double position = static_cast<double>(k) * rate;
    const auto i = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(i));
    const float s = hit[i] + (hit[i + 1] - hit[i]) * fraction;
    canvas.add(frame + k, s * gain, pan.left, pan.right);
  }
}

void renderTracks(const SoundRecipe& recipe, Canvas& canvas) {
  std::vector<std::vector<float>> hits;
  hits.reserve(recipe.instruments.size());
  // Each instrument is rendered once, then resampled for every note. placeHit reads one value per
  // frame, so instruments have to be mono.
  for (const SoundRecipe& instrument : recipe.instruments) hits.push_back(renderSound(instrument));
  const std::size_t stepsPerBar = static_cast<std::size_t>(recipe.beatsPerBar * recipe.stepsPerBeat);
  const double step = recipe.stepSeconds();
  for (const TrackSettings& track : recipe.tracks) {
    const PanGains pan = panLaw(track.pan);
    const std::vector<float>& hit = hits[track.instrument];
    for (int bar = track.from; bar < track.to; ++bar) {
      // The pattern repeats from the track's first bar: with `from` 4 and two bars, bar 7 plays
      // pattern (7 - 4) % 2 = 1.
      const auto& steps = track.bars[static_cast<std::size_t>(bar - track.from) % track.bars.size()];
      for (std::size_t s = 0; s < steps.size(); ++s) {
        if (!steps[s]) continue;
        // Taken from the absolute step number rather than summed up, so rounding errors do not
        // build up over a long piece.
        const double at = static_cast<double>(static_cast<std::size_t>(bar) * stepsPerBar + s) * step;
        const double rate = std::exp2(steps[s]->semitones / 12.0);
        float gain = track.gain * steps[s]->velocity;
        placeHit(hit, toFrames(at), rate, gain, pan, canvas);
        for (int echo = 1; track.echoSteps > 0 && echo <= 8; ++echo) {
          gain *= track.echoFeedback;
          // The floor is relative to the track's gain, not the note's: at velocity 1 and feedback
          // 0.5, five echoes sound and the sixth, at about 0.016, is dropped.
          if (gain < 0.02f * track.gain) break;
          placeHit(hit, toFrames(at + echo * track.echoSteps * step), rate, gain, pan, canvas);
        }
      }
    }
  }
}

// Runs an effect over every frame in place; a loop first hears its own end so that its start
// carries the tail of the end.
template <class Process>
void runEffect(Canvas& canvas, Process process) {
  const auto channels = static_cast<std::size_t>(canvas.channels);
  if (canvas.wrap) {
    const std::size_t prime = std::min(canvas.frames, toFrames(kPrimeSeconds));
    std::vector<float> scratch(channels);
    for (std::size_t f = canvas.frames - prime; f < canvas.frames; ++f) {
      // The warm-up works on a copy, so the canvas stays unchanged while the effect's state
      // carries over into the real pass below.
      std::copy_n(&canvas.samples[f * channels], channels, scratch.begin());
      process(scratch.data(), f);
    }
  }
  for (std::size_t f = 0; f < canvas.frames; ++f) process(&canvas.samples[f * channels], f);
}

void applyEffect(const EffectSettings& effect, double soundLength, Canvas& canvas) {
  const int channels = canvas.channels;
  switch (effect.type) {
    case EffectType::Delay: {
      std::vector<synth::Delay> delays;
      for (int c = 0; c < channels; ++c) delays.emplace_back(effect, 23 * c);  // decorrelates the echoes
      runEffect(canvas, [&](float* frame, std::size_t) {
        for (int c = 0; c < channels; ++c) frame[c] = delays[static_cast<std::size_t>(c)].process(frame[c]);
      });
      break;
    }
    case EffectType::Reverb: {
      synth::Reverb reverb(effect, channels);
      runEffect(canvas, [&](float* frame, std::size_t) { reverb.process(frame); });
      break;
    }
    case EffectType::Filter: {
      // One filter per channel, since each keeps the history of its own signal.
      std::vector<synth::Filter> filters(static_cast<std::size_t>(channels),
                                         synth::Filter(effect.filter, static_cast<float>(soundLength)));
      runEffect(canvas, [&](float* frame, std::size_t f) {
        for (int c = 0; c < channels; ++c) frame[c] = filters[static_cast<std::size_t>(c)].process(frame[c], f);
      });
      break;
    }
    case EffectType::Drive:
      runEffect(canvas, [&](float* frame, std::size_t) {
        for (int c = 0; c < channels; ++c) frame[c] = synth::drive(frame[c], effect.drive);
      });
      break;
  }
}

}  // namespace

std::vector<float> renderSound(const SoundRecipe& recipe) {
  // Never zero, as Canvas::add takes a remainder by this count when looping.
  const std::size_t frames = std::max<std::size_t>(toFrames(recipe.length), 1);
  std::vector<float> samples(frames * static_cast<std::size_t>(recipe.channels), 0.0f);
  Canvas canvas{samples, frames, recipe.channels, recipe.loop};
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    // The odd multiplier gives every layer index a different seed, so noise layers in one recipe
    // do not start from the same state.
    const std::uint64_t seed = (static_cast<std::uint64_t>(recipe.seed) << 16) ^ (i * 0x9E3779B97F4A7C15ull);
    renderLayer(recipe.layers[i], recipe.length, seed, canvas);
  }
  if (!recipe.tracks.empty()) renderTracks(recipe, canvas);
  for (const EffectSettings& effect : recipe.effects) applyEffect(effect, recipe.length, canvas);

  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence is left alone, which also avoids dividing by zero. Otherwise a loudest sample of 2
  // with a peak of 0.5 scales everything by 0.25.
  if (loudest > 0.0f) {
    const float scale = recipe.peak / loudest;
    for (float& s : samples) s *= scale;
  }
  return samples;
}

ClipPtr synthesizeClip(const SoundRecipe& recipe) {
  return AudioClip::fromSamples(recipe.name, recipe.channels, renderSound(recipe));
}

}  // namespace engine
