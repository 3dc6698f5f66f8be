#include "player/SoundCues.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "enemies/HostileTarget.h"
#include "player/AccessSettings.h"
#include "player/DamageArcs.h"
#include "player/FPSPlayer.h"

namespace {

constexpr float kFullTurn = 6.2831853f;
constexpr std::size_t kMaxSoundCues = 8;
constexpr int kCaptionLines = 3;
// The player's own sounds (his gun, his feet, his pain) start at his ears.
constexpr float kOwnSound = 1.5f;
// A shot inside this half-angle of the view is seen as well as heard.
constexpr float kSeenShot = 35;
// The dark edge round each dot: how much wider, and how dark.
constexpr float kEdge = 5, kEdgeAlpha = 0.55f;

struct Kind {
  std::string_view clip;  // a clip name, or its start when it ends in '*'
  const char* text;
  float range;            // metres within which it matters
  bool offScreenOnly;
};

// What the clips are to a listener. Anything else (impacts, reloads, the player's UI) is noise
// that would only crowd the captions.
constexpr Kind kKinds[] = {
    {"silenced_shot", "Muffled shot", 25, true},
    {"cannon_shot", "Cannon fire", 250, false},
    {"shot_tail*", "", 0, true},
    {"*_shot", "Gunfire", 150, true},
    {"grenade_explosion", "Explosion", 150, false},
    {"bomb_explosion", "Explosion", 250, false},
    {"flashbang_bang", "Flashbang", 80, false},
    {"grenade_pin", "Grenade pin pulled", 25, false},
    {"footstep*", "Footsteps", 10, false},
    {"terrorist_alert", "Shout: \"There he is!\"", 60, false},
    {"terrorist_flash_cry", "Cry: \"My eyes!\"", 40, false},
    {"dog_bark", "Dog barking", 60, false},
    {"tank_rumble", "Tank engine", 120, false},
};

bool matches(std::string_view pattern, std::string_view clip) {
  if (pattern.starts_with('*')) return clip.ends_with(pattern.substr(1));
  if (pattern.ends_with('*')) return clip.starts_with(pattern.substr(0, pattern.size() - 1));
  return clip == pattern;
}

const Kind* kindOf(std::string_view clip) {
  for (const Kind& k : kKinds)
    if (matches(k.clip, clip)) return &k;
  return nullptr;
}

const char* sideOf(float bearing) {
  const float a = std::abs(bearing);
  if (a <= 45) return "ahead";
  if (a >= 135) return "behind";
  return bearing > 0 ? "right" : "left";
}

}  // namespace

void SoundCues::onStart() {
  if (!player) player = world().findObjectOfType<FPSPlayer>();
  build();
}

void SoundCues::build() {
  pieces = std::clamp(pieces, 4, 96);
  for (int i = 0; i < pieces; ++i) {
    // A light dot on a dark one, so it reads on sand and on snow alike.
    engine::GameObject& o = world().createObject("Cue" + std::to_string(i), &gameObject());
    auto& rect = o.addComponent<engine::ui::RectTransform>();
    rect.sizeDelta = glm::vec2(pieceSize + kEdge);
    rect.setAnchoredPosition(placeOf(i));
    auto& back = o.addComponent<engine::ui::Image>();
    back.sprite = {"sprite", "circle"};
    back.color = {0, 0, 0, 0};
    back.raycastTarget = false;
    engine::GameObject& dot = world().createObject("Dot", &o);
    dot.addComponent<engine::ui::RectTransform>().sizeDelta = glm::vec2(pieceSize);
    auto& image = dot.addComponent<engine::ui::Image>();
    image.sprite = {"sprite", "circle"};
    image.color = {color.r, color.g, color.b, 0};
    image.raycastTarget = false;
    pieces_.emplace_back(&o);
  }
  strength_.assign(static_cast<std::size_t>(pieces), 0.f);
}

glm::vec2 SoundCues::placeOf(int i) const {
  const float a = kFullTurn * static_cast<float>(i) / static_cast<float>(std::max(1, pieces));
  return {std::sin(a) * radius, std::cos(a) * radius};
}

float SoundCues::strength(int i) const {
  return i >= 0 && i < static_cast<int>(strength_.size()) ? strength_[static_cast<std::size_t>(i)] : 0.f;
}

void SoundCues::listen() {
  const auto* audio = world().service<engine::AudioLayer>();
  if (!audio) return;
  const FPSPlayer* body = player.get();
  const glm::vec3 ears = body ? body->transform().position() : transform().position();
  for (const engine::HeardSound& s : audio->heard()) {
    if (s.serial <= lastSerial_) continue;
    lastSerial_ = s.serial;
    const Kind* kind = kindOf(s.clip);
    if (!kind || kind->range <= 0 || !std::isfinite(s.position.x) || !std::isfinite(s.position.z)) continue;
    // A friend at his side is no news: his steps and shots would only crowd the captions.
    if (const engine::GameObject* source = s.source.get())
      if (const auto* target = source->getComponentInParent<HostileTarget>(); target && !target->hostile) continue;
    glm::vec3 flat = s.position - ears;
    flat.y = 0;
    const float d = glm::length(flat);
    if (d < kOwnSound || d > kind->range) continue;
    const float bearing = viewBearing(body, transform(), s.position);
    if (kind->offScreenOnly && std::abs(bearing) < kSeenShot) continue;
    // A burst is one cue: a repeat of a caption from the same side renews it.
    const std::string text = std::string("[") + kind->text + ", " + sideOf(bearing) + "]";
    std::erase_if(cues_, [&](const Cue& c) { return c.text == text; });
    if (cues_.size() >= kMaxSoundCues) cues_.erase(cues_.begin());
    cues_.push_back({text, s.position, s.time});
    lastCaption = text;
    lastBearing = bearing;
  }
}

void SoundCues::onUpdate() {
  shown = accessibility::subtitles(world().service<engine::KeyValueStore>());
  const double now = world().time().time();
  if (shown) {
    listen();
  } else {
    // Off, nothing is kept for later: turning it on shows only what comes after.
    cues_.clear();
    if (const auto* audio = world().service<engine::AudioLayer>(); audio && !audio->heard().empty())
      lastSerial_ = audio->heard().back().serial;
  }
  std::erase_if(cues_, [&](const Cue& c) { return now - c.time >= std::max(fadeTime, captionTime); });
  paint();
}

void SoundCues::paint() {
  const double now = world().time().time();
  std::fill(strength_.begin(), strength_.end(), 0.f);
  std::string text;
  int lines = 0;
  for (auto c = cues_.rbegin(); c != cues_.rend(); ++c) {
    const float age = static_cast<float>(now - c->time);
    if (age < captionTime && lines < kCaptionLines) {
      text = c->text + (lines ? "\n" : "") + text;
      ++lines;
    }
    const float fade = 1 - age / std::max(1e-3f, fadeTime);
    if (fade <= 0) continue;
    const float toward = viewBearing(player.get(), transform(), c->from);
    for (int i = 0; i < pieces; ++i) {
      const float at = 360.f * static_cast<float>(i) / static_cast<float>(pieces);
      const float off = std::abs(std::remainder(at - toward, 360.f));
      float& slot = strength_[static_cast<std::size_t>(i)];
      // Full over the middle half of the arc, thinning out toward its ends.
      slot = std::min(1.f, slot + fade * std::clamp(2 * (1 - off / std::max(1.f, halfWidth)), 0.f, 1.f));
    }
  }
  for (std::size_t i = 0; i < pieces_.size() && i < strength_.size(); ++i) {
    engine::GameObject* o = pieces_[i].get();
    if (!o) continue;
    if (auto* back = o->getComponent<engine::ui::Image>()) back->color = {0, 0, 0, kEdgeAlpha * strength_[i]};
    if (engine::GameObject* dot = o->findChild("Dot"))
      if (auto* image = dot->getComponent<engine::ui::Image>()) image->color = {color.r, color.g, color.b, color.a * strength_[i]};
  }
  if (engine::ui::Label* l = caption.get()) {
    l->text = text;
    if (engine::GameObject* box = l->gameObject().parent(); box && box != &gameObject()) box->setActive(!text.empty());
  }
}

void SoundCues::reflect(engine::TypeBuilder<SoundCues>& t) {
  t.field("player", &SoundCues::player)
      .field("caption", &SoundCues::caption)
      .field("color", &SoundCues::color)
      .field("pieces", &SoundCues::pieces)
      .field("radius", &SoundCues::radius)
      .field("pieceSize", &SoundCues::pieceSize)
      .field("halfWidth", &SoundCues::halfWidth)
      .field("fadeTime", &SoundCues::fadeTime)
      .field("captionTime", &SoundCues::captionTime)
      .field("shown", &SoundCues::shown)
      .field("lastCaption", &SoundCues::lastCaption)
      .field("lastBearing", &SoundCues::lastBearing);
}
