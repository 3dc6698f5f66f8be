/*
 * Reads keyframed motions from JSON and samples them as a position and rotation offset at a given
 * time. Parsing enforces what sampling relies on: at least one key, strictly rising times from 0
 * on, and a positive length that covers the last key. The clip is built locally and reaches the
 * caller only once these checks pass.
 */
#include "engine/anim/MotionClip.h"

#include <algorithm>

#include "engine/anim/ContentJson.h"
#include "engine/core/Euler.h"
#include "engine/reflect/JsonParse.h"

namespace engine {

using anim_detail::JsonReader;
using anim_detail::pointer;

// Blends two finished offsets. Rotations are quaternions here, so slerp takes the short way round,
// unlike the blend between keys in sample. `t` is not clamped.
MotionOffset mix(const MotionOffset& a, const MotionOffset& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

// The wrap mode plays no part here: time is held within 0..length, so a caller that loops must
// fold it first.
MotionOffset MotionClip::sample(float time) const {
  if (keys.empty()) return {};
  const float t = std::clamp(time, 0.0f, length);
  // Finds the first key strictly later than t. A time exactly on a key therefore makes that key
  // `a`, with u = 0.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const MotionKey& k) { return v < k.time; });
  const MotionKey* a = nullptr;
  const MotionKey* b = nullptr;
  float u = 0;
  if (next == keys.begin()) {
    a = b = &keys.front();
  } else if (next == keys.end()) {
    a = b = &keys.back();
  } else {
    a = &*(next - 1);
    b = &*next;
    // The divisor is above 0 because `a` is at or before t and `b` after it. For keys at 1 and 3
    // and t = 1.5, u is 0.25, which smoothing turns into 0.15625.
    u = (t - a->time) / (b->time - a->time);
    if (interpolation == MotionInterpolation::Smooth) u = u * u * (3 - 2 * u);
  }
  // Euler angles are interpolated as numbers, so a key may turn past 180 degrees on purpose.
  return {glm::mix(a->position, b->position, u), eulerToQuat(glm::mix(a->rotation, b->rotation, u))};
}

namespace {

bool parseKeys(JsonReader& r, const Json& list, MotionClip& out) {
  const std::string at = "/keys";
  if (!list.is_array() || list.empty()) return r.fail(at, "expected a list of at least one key");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string here = pointer(at, i);
    // A fresh key each round: an absent position or rotation takes MotionKey's default, not the
    // previous key's value.
    MotionKey k;
    if (!r.onlyKeys(list[i], here, {"time", "position", "rotation"})) return false;
    if (!list[i].contains("time")) return r.fail(here, "a key has a \"time\"");
    if (!r.number(list[i], here, "time", k.time) || !r.vector3(list[i], here, "position", k.position) ||
        !r.vector3(list[i], here, "rotation", k.rotation))
      return false;
    if (k.time < 0) return r.fail(pointer(here, "time"), "a time is 0 or more");
    if (!out.keys.empty() && k.time <= out.keys.back().time)
      return r.fail(pointer(here, "time"), "times rise from key to key");
    out.keys.push_back(k);
  }
  return true;
}

}  // namespace

bool parseMotionClip(const Json& doc, const std::string& label, const std::string& fileName,
                     MotionClip& out, std::string& error) {
  JsonReader r(label);
  MotionClip clip;
  clip.name = fileName;
  std::string interpolation = "smooth", wrap = "once";
  bool ok = r.onlyKeys(doc, "", {"name", "length", "interpolation", "wrap", "keys"}) &&
            r.text(doc, "", "name", clip.name) && r.text(doc, "", "interpolation", interpolation) &&
            r.text(doc, "", "wrap", wrap);
  if (ok && clip.name.empty()) ok = r.fail("/name", "a motion needs a name");
  if (ok) {
    if (interpolation == "linear") clip.interpolation = MotionInterpolation::Linear;
    else if (interpolation == "smooth") clip.interpolation = MotionInterpolation::Smooth;
    else ok = r.fail("/interpolation", "expected \"linear\" or \"smooth\"");
  }
  if (ok) {
    if (wrap == "once") clip.wrap = MotionWrap::Once;
    else if (wrap == "loop") clip.wrap = MotionWrap::Loop;
    else if (wrap == "clamp") clip.wrap = MotionWrap::Clamp;
    else ok = r.fail("/wrap", "expected \"once\", \"loop\" or \"clamp\"");
  }
  // Missing "keys" are passed on as a null value, which parseKeys reports as not being a list.
  ok = ok && parseKeys(r, doc.contains("keys") ? doc["keys"] : Json(), clip);
  if (ok) {
    // The last key's time stands in when "length" is absent. A single key at time 0 thus needs an
    // explicit length, or the next check refuses it.
    clip.length = clip.keys.back().time;
    ok = r.number(doc, "", "length", clip.length);
  }
  if (ok && clip.length <= 0) ok = r.fail("/length", "a motion lasts more than 0 seconds");
  if (ok && clip.keys.back().time > clip.length) ok = r.fail("/length", "the last key lies beyond the length");
  if (!ok) {
    error = r.error();
    return false;
  }
  out = std::move(clip);
  return true;
}

bool loadMotionClip(const std::filesystem::path& file, const std::string& label, MotionClip& out,
                    std::string& error) {
  Json doc;
  return readJsonFile(file, label, doc, error) &&
         parseMotionClip(doc, label, file.stem().string(), out, error);
}

}  // namespace engine
