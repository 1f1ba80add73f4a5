// LevelRecording: every level played in a session, recorded from its first frame to its end
// (finished, failed, or left: home, restart, next, quit) and kept in replays/ beside the
// progress store (lp::ReplayShelf). The session hands it each frame and the calls it hears
// between frames; it asks the level (levels/shared/level_run.h) when a level starts and ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/carry_over.h"
#include "platform/engine/world.h"
#include "platform/replay/replay_recorder.h"
#include "platform/replay/replay_shelf.h"

namespace lplate {

// The build that records, as replays name it.
std::string build_id();

// A hash of the scene data a level scene is built from (its scene file); 0 when the file
// cannot be read.
std::uint64_t scene_data_hash(int scene);

class LevelRecording {
 public:
  // Keeps the runs on `shelf`, which the world also offers as a service (the level maps
  // show the best runs' times).
  LevelRecording(lp::World& world, std::shared_ptr<lp::ReplayShelf> shelf);
  LevelRecording(const LevelRecording&) = delete;
  LevelRecording& operator=(const LevelRecording&) = delete;
  // A level still running is kept as left (the game quit).
  ~LevelRecording();

  void before_frame(lp::Ticks real_dt);
  void after_frame();
  // The back key or the app leaving, heard between frames.
  void note(lp::ReplayCall::Kind kind);
  // The level run that ended last in this session, finished or failed; nullptr before one has.
  const lp::Replay* last_run() const { return last_ ? &*last_ : nullptr; }

 private:
  void start();
  void end(lp::ReplayOutcome outcome);

  lp::World& world_;
  std::shared_ptr<lp::ReplayShelf> shelf_;
  std::unique_ptr<lp::ReplayRecorder> recorder_;
  std::optional<lp::Replay> last_;
  std::uint64_t loads_ = 0;
  int start_coins_ = 0;
  int hits_ = 0;                               // as the last frame of the level left them
  std::map<int, std::uint64_t> scene_hashes_;  // by build index
};

// The carry-over of a level played back: the level, mode, volumes and car it was recorded
// with.
class RecordedCarryOver final : public CarryOver {
 public:
  explicit RecordedCarryOver(const lp::ReplayHeader& header);
  int level() const override { return level_; }
  int mode() const override { return mode_; }
  float music_volume() const override { return music_; }
  float sfx_volume() const override { return sfx_; }
  int current_car() const override { return car_; }
  void set_level(int level) override { level_ = level; }

 private:
  int level_, mode_, car_;
  float music_, sfx_;
};

}  // namespace lplate
