/*
 * Turns the JSON text of a sound into a SoundRecipe, refusing the whole text at the first mistake.
 * loadSoundRecipe reads a file and hands its contents to parseSoundRecipe, which parses the JSON
 * and lets readRecipe walk it from the root. Objects with a fixed set of keys are wrapped in a
 * Reader, which checks keys, types and ranges and throws a RecipeError; parseSoundRecipe turns
 * that into the error text. readRecipe takes the sequencer settings first, then the instruments
 * and last the tracks, because a track is checked against both.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/JsonParse.h"

// The recipe format, read only here (seconds, hertz; every key optional unless said):
//   sound:      length (required without tracks), channels 1|2, seed, loop, peak, comment,
//               layers [layer] (required without tracks), effects [effect]
//   layer:      wave sine|square|saw|triangle|white|pink|brown, start, length (0: to the end),
//               gain, freq, freqEnd, sweepTime, sweep exp|linear, duty, vibrato {rate, depth
//               in semitones}, envelope, filters [filter], drive, pan, comment
//   envelope:   shape exp|adsr, attack, hold, decay (exp: seconds per fall by e), sustain, release
//   filter:     type lowpass|highpass|bandpass|lowpass1|highpass1 (one-pole), freq, freqEnd,
//               sweepTime, q
//   effect:     type delay|reverb|filter|drive; time, feedback, damp, mix (delay); room, damp,
//               mix (reverb); filter {filter}; drive
//   sequencer:  tempo, beatsPerBar, stepsPerBeat, bars (required; the length follows from
//               them), instruments {name: sound without channels, loop or tracks; length
//               required}, tracks [track]
//   track:      instrument (required), bars ["x . X . 3 . -5! ..." one token per step, cycled],
//               gain, pan, from, to (bars), echo {steps, feedback}, comment
namespace engine {
namespace {

using json = Json;

// Carries the JSON path of the first mistake up to parseSoundRecipe.
struct RecipeError {
  // Keys and array indexes from the root, such as /tracks/0/bars/2; parseSoundRecipe puts the file
  // name in front.
  std::string path;
  std::string message;
};

// One JSON object being read, with its path for messages. Every key must be one of `known`, so a
// misspelt key is an error instead of a silently ignored setting.
class Reader {
 public:
  // The checks must use path_, since the parameter has been moved from by the time the body runs.
  Reader(const json& value, std::string path, std::initializer_list<const char*> known)
      : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) throw RecipeError{path_.empty() ? "/" : path_, "expected an object"};
    for (const auto& item : value_.items()) {
      // A key "frq" in the first layer is reported as /layers/0/frq.
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; }))
        throw RecipeError{at(item.key()), "unknown key"};
    }
  }

  // The root has an empty path, so its keys become "/bars" and nested ones "/tracks/0/bars".
  std::string at(const std::string& key) const { return path_ + "/" + key; }
  bool has(const char* key) const { return value_.contains(key); }
  // The key must be present, here and in array(); callers ask has() first.
  const json& raw(const char* key) const { return value_.at(key); }

  // The fallback is returned without a range check, so a caller may pass one outside lo…hi to mean
  // "not given".
  double number(const char* key, double fallback, double lo, double hi) const {
    if (!has(key)) return fallback;
    const json& v = value_.at(key);
    // NaN compares false with both limits, so the range test alone would let it through.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
      std::ostringstream message;
      message << "expected a number in " << lo << "…" << hi;
      throw RecipeError{at(key), message.str()};
    }
    return v.get<double>();
  }
  float real(const char* key, float fallback, double lo, double hi) const {
    return static_cast<float>(number(key, fallback, lo, hi));
  }
  int integer(const char* key, int fallback, int lo, int hi) const {
    if (!has(key)) return fallback;
    const json& v = value_.at(key);
    int x = 0;
    std::string ignored;
    // The text jsonInteger writes is dropped, so a fraction and a value out of range give the same
    // message.
    if (!v.is_number_integer() || !jsonInteger(v, x, ignored) || x < lo || x > hi)
      throw RecipeError{at(key), "expected a whole number in " + std::to_string(lo) + "…" + std::to_string(hi)};
    return x;
  }
  bool flag(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    if (!value_.at(key).is_boolean()) throw RecipeError{at(key), "expected true or false"};
    return value_.at(key).get<bool>();
  }
  // Compares the string with the names in order and returns the value paired with the first match.
  // The names passed over are collected on the way, so after a failed search the list for the
  // message is complete; a value that is not a string ends there too.
  template <class Enum>
  Enum choice(const char* key, Enum fallback, std::initializer_list<std::pair<const char*, Enum>> names) const {
    if (!has(key)) return fallback;
    const json& v = value_.at(key);
    std::string list;
    for (const auto& [name, e] : names) {
      if (v.is_string() && v.get<std::string>() == name) return e;
      list += list.empty() ? name : std::string(", ") + name;
    }
    throw RecipeError{at(key), "expected one of " + list};
  }
  const json& array(const char* key) const {
    const json& v = value_.at(key);
    if (!v.is_array()) throw RecipeError{at(key), "expected an array"};
    return v;
  }

 private:
  // Held by reference, so the parsed JSON must outlive the Reader and whatever raw() and array()
  // return.
  const json& value_;
  std::string path_;
};

constexpr double kMaxFreq = 20000.0;
// Also the limit for a sequenced sound, where the message in readRecipe spells out 120 s and has
// to change with it.
constexpr double kMaxSeconds = 120.0;

FilterSettings readFilter(const json& value, const std::string& path) {
  const Reader r(value, path, {"type", "freq", "freqEnd", "sweepTime", "q"});
  FilterSettings f;
  f.type = r.choice<FilterType>("type", FilterType::LowPass,
                                {{"lowpass", FilterType::LowPass},
                                 {"highpass", FilterType::HighPass},
                                 {"bandpass", FilterType::BandPass},
                                 {"lowpass1", FilterType::OnePoleLowPass},
                                 {"highpass1", FilterType::OnePoleHighPass}});
  f.freq = r.real("freq", f.freq, 10.0, kMaxFreq);
  // Falls back to the freq just read, not to the struct's 1000: with only "freq": 300 both ends
  // are 300, and Filter sees no sweep.
  f.freqEnd = r.real("freqEnd", f.freq, 10.0, kMaxFreq);
  f.sweepTime = r.real("sweepTime", 0.0f, 0.0, kMaxSeconds);
  // The lower limit matters because Filter::tune divides by q.
  f.q = r.real("q", f.q, 0.1, 30.0);
  return f;
}

EnvelopeSettings readEnvelope(const json& value, const std::string& path) {
  const Reader r(value, path, {"shape", "attack", "hold", "decay", "sustain", "release"});
  EnvelopeSettings e;
  e.shape = r.choice<EnvelopeShape>("shape", e.shape,
                                    {{"exp", EnvelopeShape::Exponential}, {"adsr", EnvelopeShape::Adsr}});
  e.attack = r.real("attack", e.attack, 0.0, kMaxSeconds);
  e.hold = r.real("hold", e.hold, 0.0, kMaxSeconds);
  // Must stay above zero, since Envelope divides by it to get the fall per frame.
  e.decay = r.real("decay", e.decay, 0.0005, kMaxSeconds);
  e.sustain = r.real("sustain", e.sustain, 0.0, 1.0);
  e.release = r.real("release", e.release, 0.0, kMaxSeconds);
  return e;
}

LayerSettings readLayer(const json& value, const std::string& path) {
  const Reader r(value, path,
                 {"wave", "start", "length", "gain", "freq", "freqEnd", "sweepTime", "sweep", "duty",
                  "vibrato", "envelope", "filters", "drive", "pan", "comment"});
  LayerSettings l;
  l.wave = r.choice<Waveform>("wave", l.wave,
                              {{"sine", Waveform::Sine},
                               {"square", Waveform::Square},
                               {"saw", Waveform::Saw},
                               {"triangle", Waveform::Triangle},
                               {"white", Waveform::WhiteNoise},
                               {"pink", Waveform::PinkNoise},
                               {"brown", Waveform::BrownNoise}});
  l.start = r.real("start", 0.0f, 0.0, kMaxSeconds);
  l.length = r.real("length", 0.0f, 0.0, kMaxSeconds);
  l.gain = r.real("gain", 1.0f, 0.0, 16.0);
  l.freq = r.real("freq", l.freq, 1.0, kMaxFreq);
  // As with filters, a missing end takes the layer's own freq, so the pitch stays put. Both limits
  // start at 1 Hz because an exponential sweep has no meaning from or to zero.
  l.freqEnd = r.real("freqEnd", l.freq, 1.0, kMaxFreq);
  l.sweepTime = r.real("sweepTime", 0.0f, 0.0, kMaxSeconds);
  // A word in the JSON but a bool in the settings; choice works for any value type, not just
  // enums.
  l.linearSweep = r.choice<bool>("sweep", false, {{"exp", false}, {"linear", true}});
  l.duty = r.real("duty", l.duty, 0.01, 0.99);
  // An empty vibrato object already gives 5 Hz and half a semitone, while leaving the key out
  // keeps both at 0.
  if (r.has("vibrato")) {
    const Reader v(r.raw("vibrato"), r.at("vibrato"), {"rate", "depth"});
    l.vibratoRate = v.real("rate", 5.0f, 0.0, 100.0);
    l.vibratoDepth = v.real("depth", 0.5f, 0.0, 24.0);
  }
  if (r.has("envelope")) l.envelope = readEnvelope(r.raw("envelope"), r.at("envelope"));
  if (r.has("filters")) {
    const json& filters = r.array("filters");
    // The index goes into the path, so a mistake in the second filter of the first layer reads
    // /layers/0/filters/1/….
    for (std::size_t i = 0; i < filters.size(); ++i)
      l.filters.push_back(readFilter(filters[i], r.at("filters") + "/" + std::to_string(i)));
  }
  l.drive = r.real("drive", 0.0f, 0.0, 100.0);
  l.pan = r.real("pan", 0.0f, -1.0, 1.0);
  return l;
}

EffectSettings readEffect(const json& value, const std::string& path) {
  const Reader r(value, path, {"type", "time", "feedback", "room", "damp", "mix", "drive", "filter"});
  EffectSettings e;
  e.type = r.choice<EffectType>("type", EffectType::Delay,
                                {{"delay", EffectType::Delay},
                                 {"reverb", EffectType::Reverb},
                                 {"filter", EffectType::Filter},
                                 {"drive", EffectType::Drive}});
  // choice falls back to Delay, so without this test an effect with no type would quietly become a
  // delay.
  if (!r.has("type")) throw RecipeError{r.at("type"), "every effect needs a type"};
  e.time = r.real("time", e.time, 0.001, 2.0);
  // Kept below 1 so that the repeats die away: at 0.95 each pass round the loop still loses at
  // least a twentieth.
  e.feedback = r.real("feedback", e.feedback, 0.0, 0.95);
  e.room = r.real("room", e.room, 0.0, 1.0);
  e.damp = r.real("damp", e.damp, 0.0, 1.0);
  e.mix = r.real("mix", e.mix, 0.0, 1.0);
  e.drive = r.real("drive", e.drive, 0.0, 100.0);
  if (e.type == EffectType::Filter) {
    if (!r.has("filter")) throw RecipeError{r.at("filter"), "a filter effect needs a filter"};
    e.filter = readFilter(r.raw("filter"), r.at("filter"));
  }
  return e;
}

// Reads the parts a sound and an instrument share.
void readSound(const Reader& r, SoundRecipe& recipe) {
  // A missing length leaves the default of 1 second here; the callers decide whether that is an
  // error, because a sequenced sound must not give one.
  recipe.length = r.number("length", recipe.length, 0.01, kMaxSeconds);
  // The range starts at 0 and ends at the largest 32-bit int, so the cast never changes the value.
  recipe.seed = static_cast<std::uint32_t>(r.integer("seed", 1, 0, 2147483647));
  recipe.peak = r.real("peak", recipe.peak, 0.05, 0.99);
  if (r.has("layers")) {
    const json& layers = r.array("layers");
    for (std::size_t i = 0; i < layers.size(); ++i)
      recipe.layers.push_back(readLayer(layers[i], r.at("layers") + "/" + std::to_string(i)));
  }
  if (r.has("effects")) {
    const json& effects = r.array("effects");
    for (std::size_t i = 0; i < effects.size(); ++i)
      recipe.effects.push_back(readEffect(effects[i], r.at("effects") + "/" + std::to_string(i)));
  }
}

// "x" hit, "X" accented hit, "." rest, a whole number: a hit that many semitones up (negative:
// down), with "!" after it for an accent.
std::optional<StepSettings> readStep(const std::string& token, const std::string& path) {
  // A plain hit is quieter than an accent, which plays at full velocity.
  constexpr float kNormal = 0.75f;
  constexpr float kAccent = 1.0f;
  if (token == ".") return std::nullopt;
  if (token == "x") return StepSettings{0.0f, kNormal};
  if (token == "X") return StepSettings{0.0f, kAccent};
  // The size test keeps a lone "!" from counting as an accent on nothing; it then fails as a
  // number. "-5!" becomes "-5" with the accent set, giving -5 semitones at velocity 1.
  const bool accent = token.size() > 1 && token.back() == '!';
  const std::string number = accent ? token.substr(0, token.size() - 1) : token;
  std::size_t used = 0;
  int semitones = 0;
  try {
    // stoi stops at the first character it can't use and throws on no digits or overflow. For "5x"
    // used is 1 while the token has 2 characters, so the test below refuses it; a throw leads to
    // the same refusal through used = 0.
    semitones = std::stoi(number, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != number.size() || number.empty() || semitones < -48 || semitones > 48)
    throw RecipeError{path, "step '" + token + "' is not one of . x X or a semitone offset -48…48"};
  return StepSettings{static_cast<float>(semitones), accent ? kAccent : kNormal};
}

// Needs the recipe's bars, beatsPerBar, stepsPerBeat and instrumentNames to be filled in already,
// as they set the limits and names accepted here.
TrackSettings readTrack(const json& value, const std::string& path, const SoundRecipe& recipe) {
  const Reader r(value, path, {"instrument", "bars", "gain", "pan", "from", "to", "echo", "comment"});
  TrackSettings t;
  if (!r.has("instrument") || !r.raw("instrument").is_string())
    throw RecipeError{r.at("instrument"), "expected the name of an instrument"};
  const std::string name = r.raw("instrument").get<std::string>();
  const auto found = std::find(recipe.instrumentNames.begin(), recipe.instrumentNames.end(), name);
  if (found == recipe.instrumentNames.end())
    throw RecipeError{r.at("instrument"), "no instrument named '" + name + "'"};
  // The position in instrumentNames serves as the index into instruments, so the two lists must
  // stay in step.
  t.instrument = static_cast<std::size_t>(found - recipe.instrumentNames.begin());
  t.gain = r.real("gain", 1.0f, 0.0, 16.0);
  t.pan = r.real("pan", 0.0f, -1.0, 1.0);
  t.from = r.integer("from", 0, 0, recipe.bars - 1);
  // The range is never empty: with 8 bars and from = 6, to may be 7 or 8 and defaults to 8, the
  // end of the sound.
  t.to = r.integer("to", recipe.bars, t.from + 1, recipe.bars);
  // Without the key echoSteps stays 0; an empty echo object gives 3 steps at 0.35.
  if (r.has("echo")) {
    const Reader e(r.raw("echo"), r.at("echo"), {"steps", "feedback"});
    t.echoSteps = e.integer("steps", 3, 1, 64);
    t.echoFeedback = e.real("feedback", 0.35f, 0.0, 0.9);
  }
  if (!r.has("bars")) throw RecipeError{r.at("bars"), "a track needs its bars"};
  const json& bars = r.array("bars");
  if (bars.empty()) throw RecipeError{r.at("bars"), "a track needs at least one bar"};
  // With the default 4 beats of 4 steps, a bar needs 16 tokens.
  const std::size_t steps = static_cast<std::size_t>(recipe.beatsPerBar * recipe.stepsPerBeat);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::string barPath = r.at("bars") + "/" + std::to_string(i);
    if (!bars[i].is_string()) throw RecipeError{barPath, "expected a string of steps"};
    std::istringstream tokens(bars[i].get<std::string>());
    std::vector<std::optional<StepSettings>> bar;
    // Tokens are split at any run of white space, so bars can be spaced out for reading. Rests are
    // stored as empty optionals and count as steps.
    for (std::string token; tokens >> token;) bar.push_back(readStep(token, barPath));
    if (bar.size() != steps)
      throw RecipeError{barPath, "has " + std::to_string(bar.size()) + " steps, a bar has " + std::to_string(steps)};
    t.bars.push_back(std::move(bar));
  }
  return t;
}

// Builds either a plain sound from layers or, when "tracks" is present, a sequenced one; the parts
// common to both are read first.
SoundRecipe readRecipe(const json& root, const std::string& name) {
  // "comment" is listed only so that it is accepted; its value is not read.
  const Reader r(root, "",
                 {"length", "channels", "seed", "loop", "peak", "layers", "effects", "tempo",
                  "beatsPerBar", "stepsPerBeat", "bars", "instruments", "tracks", "comment"});
  SoundRecipe recipe;
  recipe.name = name;
  readSound(r, recipe);
  recipe.channels = r.integer("channels", 1, 1, 2);
  recipe.loop = r.flag("loop", false);
  // The presence of the key decides, so even an empty tracks array asks for the sequencer
  // settings.
  if (!r.has("tracks")) {
    if (!r.has("length")) throw RecipeError{r.at("length"), "a sound needs its length in seconds"};
    if (recipe.layers.empty()) throw RecipeError{r.at("layers"), "a sound needs at least one layer"};
    return recipe;
  }
  recipe.tempo = r.number("tempo", recipe.tempo, 20.0, 400.0);
  recipe.beatsPerBar = r.integer("beatsPerBar", recipe.beatsPerBar, 1, 16);
  recipe.stepsPerBeat = r.integer("stepsPerBeat", recipe.stepsPerBeat, 1, 16);
  // The fallback 0 lies outside the range on purpose of the next line, which refuses a recipe
  // without bars.
  recipe.bars = r.integer("bars", 0, 1, 512);
  if (!r.has("bars")) throw RecipeError{r.at("bars"), "a sequenced sound needs its number of bars"};
  if (r.has("length")) throw RecipeError{r.at("length"), "a sequenced sound takes its length from its bars"};
  // The 60.0 keeps the division in floating point: 8 bars of 4 beats at tempo 120 last 8 * 4 * 60
  // / 120 = 16 seconds.
  recipe.length = recipe.bars * recipe.beatsPerBar * 60.0 / recipe.tempo;
  if (recipe.length > kMaxSeconds) throw RecipeError{r.at("bars"), "the sound would be longer than 120 s"};
  if (!r.has("instruments") || !r.raw("instruments").is_object())
    throw RecipeError{r.at("instruments"), "a sequenced sound needs an object of instruments"};
  for (const auto& item : r.raw("instruments").items()) {
    // The shorter key list is what forbids channels, loop and tracks in an instrument, so
    // instruments can't nest.
    const Reader ir(item.value(), r.at("instruments") + "/" + item.key(),
                    {"length", "seed", "peak", "layers", "effects", "comment"});
    SoundRecipe instrument;
    instrument.name = name + "/" + item.key();
    readSound(ir, instrument);
    // Checked after readSound, which would otherwise leave the default of 1 second in place.
    if (!ir.has("length")) throw RecipeError{ir.at("length"), "an instrument needs its length in seconds"};
    if (instrument.layers.empty()) throw RecipeError{ir.at("layers"), "an instrument needs at least one layer"};
    // Pushed together with its name below, so that a track can find the instrument by the name's
    // position.
    recipe.instruments.push_back(std::move(instrument));
    recipe.instrumentNames.push_back(item.key());
  }
  const json& tracks = r.array("tracks");
  // Comes last because readTrack looks names up in the instruments gathered above.
  for (std::size_t i = 0; i < tracks.size(); ++i)
    recipe.tracks.push_back(readTrack(tracks[i], r.at("tracks") + "/" + std::to_string(i), recipe));
  return recipe;
}

}  // namespace

// Only RecipeError is caught, and `error` is written only on failure, so callers should look at
// the returned optional first.
std::optional<SoundRecipe> parseSoundRecipe(const std::string& text, const std::string& name,
                                            const std::string& file, std::string& error) {
  json root;
  if (!parseJson(text, file, root, error)) return std::nullopt;
  try {
    return readRecipe(root, name);
  } catch (const RecipeError& e) {
    error = file + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.message;
  }
  return std::nullopt;
}

// The path doubles as the file name in messages, which is why the log line after a failed parse
// doesn't add it again.
std::optional<SoundRecipe> loadSoundRecipe(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logError("sound recipe " + path + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto recipe = parseSoundRecipe(text.str(), name, path, error);
  if (!recipe) logError("sound recipe " + error);
  return recipe;
}

}  // namespace engine
