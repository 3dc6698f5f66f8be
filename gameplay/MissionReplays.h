#pragma once
// Every mission played in the game is recorded from the moment its scene starts; when it is over
// its replay is kept (and written to last-mission.replay in the data folder, a bug report in one
// file), and "Watch replay" on the end screen plays it back in the game's own view from its
// start. The player's store is put back when the replay ends or the scene is left.
#include <memory>

#include "engine/core/System.h"
#include "engine/reflect/Json.h"

namespace engine {
class Application;
struct ReplayTape;
class World;
}  // namespace engine

class MissionReplays : public engine::System {
 public:
  explicit MissionReplays(engine::Application& app);
  ~MissionReplays() override;

  void sceneStarting() override;
  void frameStart() override;

  /// The last mission's replay, or the one being recorded once it is asked for (null: none yet).
  const engine::ReplayTape* lastMission();
  /// Plays the last mission back from its start, beginning at the end of this frame; false when
  /// there is none.
  bool watch();
  bool watching() const { return watching_; }

  /// The file the last mission is written to.
  static const char* const kFileName;
  /// The HUD's badge that says a replay plays.
  static const char* const kBadgePath;
  static MissionReplays* of(engine::World& world);

 private:
  /// Ends the recording this system started and keeps its tape.
  void finishRecording();
  void endWatching();
  void showBadge(bool on);

  engine::Application& app_;
  bool recording_ = false;
  bool startWatching_ = false;
  bool watching_ = false;
  bool badgeShown_ = false;
  std::unique_ptr<engine::ReplayTape> last_;
  engine::Json keptStore_;
};
