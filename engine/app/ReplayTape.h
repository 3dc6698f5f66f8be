#pragma once
// A recorded run: what it was (the game's description: build, seed, level, settings) and, frame
// by frame, the frame time, the input queued for that frame and what the game added (its own
// control record, when a part of the game drove the controls). Playing the frames back through
// the same code reproduces the run exactly on the build that recorded it.
//
// The file is text: a first line naming the format, one JSON line of description, one line per
// frame, and an end line with the frame count, so a file cut short is told from a whole one.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/reflect/Json.h"

namespace engine {

struct ReplayFrame {
  float dt = 0;
  QueuedInput input;
  /// The game's own record for this frame (one line of text, no line breaks).
  std::string game;
};

struct ReplayTape {
  /// The description; "build" is filled in on saving.
  Json meta = Json::object();
  std::vector<ReplayFrame> frames;

  /// Seconds of play the frames hold.
  double seconds() const;
};

enum class ReplayLoad { Ok, Unreadable, OtherBuild };

/// Writes the tape with this build's id; false with a message naming the file.
bool saveReplay(const std::string& file, ReplayTape tape, std::string& error);
/// Reads a tape; anything but Ok comes with one line naming the file and what is wrong.
ReplayLoad loadReplay(const std::string& file, ReplayTape& tape, std::string& error);

/// The text form (what the file holds) and back, for tests and in-memory copies.
std::string replayText(const ReplayTape& tape);
ReplayLoad parseReplay(const std::string& text, const std::string& name, ReplayTape& tape, std::string& error);

}  // namespace engine
