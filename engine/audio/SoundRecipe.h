#pragma once
// A sound described as data: layers of oscillators and noise with envelopes, filters and
// distortion, effects over the mix, and for music a step sequencer that places instruments
// (small recipes of their own) on a grid of bars. Read from content/sounds/<name>.json.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise, BrownNoise };
enum class EnvelopeShape {
  Exponential,  ///< rise over attack, hold, then fall by e every `decay` seconds
  Adsr,         ///< attack, hold, decay to sustain, sustain, release at the end of the layer
};
enum class FilterType { LowPass, HighPass, BandPass, OnePoleLowPass, OnePoleHighPass };
enum class EffectType { Delay, Reverb, Filter, Drive };

struct EnvelopeSettings {
  EnvelopeShape shape = EnvelopeShape::Exponential;
  float attack = 0.001f;
  float hold = 0.0f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
};

/// A filter whose cutoff moves exponentially from freq to freqEnd over sweepTime.
struct FilterSettings {
  FilterType type = FilterType::LowPass;
  float freq = 1000.0f;
  float freqEnd = 1000.0f;
  float sweepTime = 0.0f;  ///< 0: the whole layer (or sound)
  float q = 0.707f;
};

struct LayerSettings {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;
  float length = 0.0f;  ///< 0: to the end of the sound
  float gain = 1.0f;
  float freq = 440.0f;
  float freqEnd = 440.0f;
  float sweepTime = 0.0f;  ///< 0: the whole layer
  bool linearSweep = false;
  float duty = 0.5f;          ///< square waves only
  float vibratoRate = 0.0f;   ///< Hz
  float vibratoDepth = 0.0f;  ///< semitones
  EnvelopeSettings envelope;
  std::vector<FilterSettings> filters;
  float drive = 0.0f;  ///< 0 clean; higher values saturate harder
  float pan = 0.0f;    ///< -1…1, stereo sounds only
};

struct EffectSettings {
  EffectType type = EffectType::Delay;
  float time = 0.1f;      ///< delay: seconds between repeats
  float feedback = 0.3f;  ///< delay: level of each repeat
  float room = 0.7f;      ///< reverb: 0 small … 1 huge
  float damp = 0.3f;      ///< delay and reverb: how much each pass loses its highs
  float mix = 0.3f;       ///< delay and reverb: wet level
  float drive = 1.0f;     ///< drive
  FilterSettings filter;      ///< filter
};

/// One step of a track: a hit `semitones` away from the instrument's own pitch.
struct StepSettings {
  float semitones = 0.0f;
  float velocity = 1.0f;
};

struct TrackSettings {
  std::size_t instrument = 0;  ///< index into SoundRecipe::instruments
  std::vector<std::vector<std::optional<StepSettings>>> bars;  ///< cycled over from…to
  float gain = 1.0f;
  float pan = 0.0f;
  int from = 0;
  int to = 0;  ///< exclusive; 0: the last bar
  int echoSteps = 0;
  float echoFeedback = 0.0f;
};

struct SoundRecipe {
  std::string name;
  double length = 1.0;  ///< seconds; a sequenced recipe derives it from its bars
  int channels = 1;
  std::uint32_t seed = 1;
  bool loop = false;  ///< tails and effects wrap round to the start
  float peak = 0.89f;  ///< the rendered sound is scaled so its loudest sample is this
  std::vector<LayerSettings> layers;
  std::vector<EffectSettings> effects;
  // The sequencer (only with tracks).
  double tempo = 120.0;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  int bars = 0;
  std::vector<SoundRecipe> instruments;
  std::vector<std::string> instrumentNames;
  std::vector<TrackSettings> tracks;

  double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
};

/// Reads a recipe from JSON text. On any mistake (bad JSON, unknown key, wrong type, value out
/// of range, unknown instrument) it returns nothing and `error` holds one message naming the
/// file and the JSON path, e.g. "sounds/x.json: /layers/1/freq: expected a number in 1…20000".
std::optional<SoundRecipe> parseSoundRecipe(const std::string& text, const std::string& name,
                                            const std::string& file, std::string& error);

/// Reads and parses a recipe file; failures are logged with that message.
std::optional<SoundRecipe> loadSoundRecipe(const std::string& path, const std::string& name);

}  // namespace engine
