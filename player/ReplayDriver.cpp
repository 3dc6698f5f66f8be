/*
 * Writes the built-in player's decisions into a frame's record as text and plays them back from
 * there. recordDecisions hooks the bot so that each decision appends one entry; ReplayDriver finds
 * the entry with its tag, skips the recorded random draws and, for an update, writes the controls.
 * Update entries hold changes, so values_ carries over between frames and the entries have to be
 * applied in order.
 */
#include "player/ReplayDriver.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "player/AutoPlayer.h"
#include "player/ControlRecord.h"
#include "player/InputControl.h"

// A frame's record is made of entries separated by spaces: "s<draws>" for the built-in player's
// start-up, "u<draws>:<changes>" for an update (ControlRecord's change line).

void recordDecisions(AutoPlayer& bot, engine::Application& app) {
  engine::Ref<InputControl> input = bot.gameObject().getComponent<InputControl>();
  // `last` lives inside the callback from one decision to the next, hence mutable. `app` is held
  // by reference and must outlive the callback.
  bot.onDecided = [&app, input, last = std::vector<float>()](bool update, std::uint64_t draws) mutable {
    std::string& record = app.frameRecord();
    if (!record.empty()) record.push_back(' ');
    record += (update ? "u" : "s") + std::to_string(draws);
    if (!update) return;
    record.push_back(':');
    if (const InputControl* in = input.get()) record += controlrecord::changes(controlrecord::read(*in), last);
  };
}

void ReplayDriver::onStart() { play('s'); }

void ReplayDriver::onUpdate() { play('u'); }

void ReplayDriver::play(char tag) {
  engine::Application* app = world().service<engine::Application>();
  const std::string* record = app ? app->playbackRecord() : nullptr;
  if (!record || damaged_) return;
  std::string_view rest = *record;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    const std::string_view entry = rest.substr(0, space);
    rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    if (entry.empty() || entry.front() != tag) continue;
    const std::size_t colon = entry.find(':');
    // In "u12:..." the colon is at 3, so the count is the two characters "12".
    const std::string_view count = entry.substr(1, colon == std::string_view::npos ? entry.size() - 1 : colon - 1);
    std::uint64_t draws = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), draws);
    // The digits must fill the whole count, and a colon belongs to 'u' alone: "s3:" and "u3" are
    // both refused.
    bool ok = ec == std::errc() && end == count.data() + count.size() && (tag == 's') == (colon == std::string_view::npos);
    if (ok && tag == 'u') ok = controlrecord::applyChanges(entry.substr(colon + 1), values_);
    if (!ok) {
      damaged_ = true;
      engine::logError("replay: frame " + std::to_string(app->playedFrames()) + " holds a control record \"" +
                       std::string(entry) + "\" that is not one; the controls are left alone from here");
      return;
    }
    // Moves the world's random sequence past the bot's draws, so later users get the numbers they
    // got while recording.
    world().random().skip(draws);
    if (tag == 'u')
      if (InputControl* in = gameObject().getComponent<InputControl>()) controlrecord::write(values_, *in);
    return;
  }
}

void ReplayDriver::reflect(engine::TypeBuilder<ReplayDriver>&) {}
